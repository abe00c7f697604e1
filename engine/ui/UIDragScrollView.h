#pragma once
// Put beside the collider of a scroll view's row or button: its presses and drags scroll the view
// (a drag past the click threshold also keeps the button from clicking).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/IUIEventHandler.h"

namespace engine {

class UIScrollView;

class UIDragScrollView : public Component, public IUIEventHandler {
  public:
    // The view to scroll; when empty on the first frame, the nearest one above this object.
    Handle<UIScrollView> ScrollView;

    void OnPress(bool pressed) override;
    void OnDrag(Vector2 delta) override;

  protected:
    void Start() override;

  private:
    UIScrollView* Target();
};

}  // namespace engine
