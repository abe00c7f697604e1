#pragma once
// UI notifications of an object as events, for code that listens to an object it does not own
// (a piece listening to the presses of its collider's object). Get() adds one when there is none.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/IUIEventHandler.h"

namespace engine {

class SceneObject;

class UIEventListener : public Component, public IUIEventHandler {
  public:
    Event<UIEventListener, bool> Pressed;  // true on press, false on release
    Event<UIEventListener> Clicked;
    Event<UIEventListener, Vector2> Dragged;
    Event<UIEventListener> DraggedOut;
    Event<UIEventListener, bool> Hovered;
    Event<UIEventListener, bool> Selected;

    static UIEventListener& Get(SceneObject& object);

    void OnPress(bool pressed) override { Pressed.Invoke(pressed); }
    void OnClick() override { Clicked.Invoke(); }
    void OnDrag(Vector2 delta) override { Dragged.Invoke(delta); }
    void OnDragOut() override { DraggedOut.Invoke(); }
    void OnHover(bool over) override { Hovered.Invoke(over); }
    void OnSelect(bool selected) override { Selected.Invoke(selected); }
};

}  // namespace engine
