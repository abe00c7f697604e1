#pragma once
// The hold-to-unlock button on the widget toolkit: press, release and drag-out notifications drive
// the hold; a click raises Click only while the child lock is off.

#include "QuillfernLib/ChildLock/UIButtonLockableBase.h"
#include "engine/ui/IUIEventHandler.h"

namespace QuillfernLib::ChildLock {

class UIButtonLockable : public UIButtonLockableBase, public engine::IUIEventHandler {
  public:
    // Holds this button: starts the unlock timer and shows the balloon.
    void Press() override;
    // Lets go before or after the unlock: stops the timer and lets the balloon finish.
    void Unpress() override;
    // Lets the balloon fade, if this button owns it.
    void FinishBanner() override;

    void OnClick() override;
    void OnPress(bool pressed) override;
    void OnDragOut() override;
};

}  // namespace QuillfernLib::ChildLock
