/*
 * Turns the toolkit's press, release and drag-out notifications into a hold. A press starts the
 * unlock timer and the balloon; a release or a drag-out stops the timer and lets the balloon
 * finish. While the lock is off these notifications are ignored and a plain click raises the
 * action.
 */
#include "QuillfernLib/ChildLock/Widgets/UIButtonLockable.h"

#include "QuillfernLib/ChildLock/UIChildLockBannerBase.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/ui/UIStretch.h"

namespace QuillfernLib::ChildLock {

void UIButtonLockable::Press() {
    // The lock may have been switched on after the first frame.
    SetUpChildLock();
    _pressedButton = &GetSceneObject();
    if (auto* timer = _unlockTimer.Get()) timer->Begin();
    TuneBanner();
}

void UIButtonLockable::Unpress() {
    _pressedButton.Reset();
    if (auto* timer = _unlockTimer.Get()) timer->Stop();
    FinishBanner();
}

void UIButtonLockable::FinishBanner() {
    UIChildLockBannerBase* banner = CurrentBanner();
    // The balloon may have moved to another button by now; a former owner must not fade it.
    if (!banner || !OwnsBanner()) return;
    if (auto* stretch = GetComponent<engine::UIStretch>()) stretch->SetEnabled(true);
    banner->Finish();
}

void UIButtonLockable::OnClick() {
    // With the lock on, only a completed hold clicks.
    if (!UseChildLock) HandleUsersAction();
}

void UIButtonLockable::OnPress(bool pressed) {
    if (!UseChildLock) return;
    if (pressed) {
        // A press while a button is already held is ignored, so the running hold keeps its timer.
        if (!PressedButton()) Press();
    } else if (IsPressed()) {
        Unpress();
    }
}

void UIButtonLockable::OnDragOut() {
    if (UseChildLock && IsPressed()) Unpress();
}

}  // namespace QuillfernLib::ChildLock
