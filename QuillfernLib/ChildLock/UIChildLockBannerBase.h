#pragma once
// The child-lock balloon as the hold-to-unlock buttons see it. One balloon exists at a time for the
// whole application; it follows whichever locked button is being held.

#include "engine/core/Component.h"

namespace QuillfernLib::ChildLock {

class UIButtonLockableBase;

class UIChildLockBannerBase : public engine::Component {
  public:
    // A fresh balloon goes to its first button.
    virtual void Show(UIButtonLockableBase& button) = 0;
    // The balloon of another button moves to this one.
    virtual void Reattach(UIButtonLockableBase& button) = 0;
    // The same button is held again while its balloon is still up.
    virtual void Restart(UIButtonLockableBase& button) = 0;
    // The button was released before the hold completed.
    virtual void Finish() = 0;
};

}  // namespace QuillfernLib::ChildLock
