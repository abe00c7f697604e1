#pragma once
// An on/off control (checkbox, radio button). A click flips it; toggles that share a non-zero Group
// exclude each other: switching one on switches the others of the group off first. In a group a click
// on the toggle that is on leaves it on unless OptionCanBeNone.
//
// Value is the state itself: set it in the scene (field "Value") or with Set() at any time, also
// before the first frame; it is not overwritten later. OnChange is raised after every real change
// (never when Set gives the value the toggle already has), with the new value.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/IUIEventHandler.h"

namespace engine {

class UIWidget;

class UIToggle : public Component, public IUIEventHandler {
  public:
    UIToggle();
    ~UIToggle() override;

    int Group = 0;  // 0: no group
    bool OptionCanBeNone = false;
    // Shown (alpha 1) while on and hidden (alpha 0) while off: the check mark.
    Handle<UIWidget> ActiveSprite;
    Event<UIToggle, bool> OnChange;

    bool Value() const { return _value; }
    void Set(bool value);

    // The toggle of `group` that is on, or null.
    static UIToggle* GetActiveToggle(int group);

    void OnClick() override;

    const FieldTable& Fields() const override;

  protected:
    void Awake() override { ShowState(); }

  private:
    void ShowState();

    bool _value = false;
};

}  // namespace engine
