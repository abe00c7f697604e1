#pragma once
// A button meant for parents: with UseChildLock a tap does nothing and Click comes only after the
// button has been held for UnlockHoldMilliseconds. While it is held the application's one balloon
// shows a countdown next to it (see UIChildLockBannerBalloonBase).
//
// This class keeps the lock's state and the balloon bookkeeping; the toolkit flavour
// (UIButtonLockable) turns press, release and drag-out notifications into Press and Unpress.
// Only one locked button can be held at a time, application-wide: a press on another locked button
// while one is held is ignored.

#include <memory>

#include "QuillfernLib/Pages/Buttons/UIButtonSimpleBase.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class Prefab;
class SceneObject;
}  // namespace engine
namespace QuillfernLib::Timer {
class DispatcherTimer;
}

namespace QuillfernLib::ChildLock {

class UIChildLockBannerBase;

class UIButtonLockableBase : public Pages::UIButtonSimpleBase {
  public:
    // --- editor values
    // Off: the button is a plain button.
    bool UseChildLock = false;
    // Show the balloon while the button is held.
    bool ShowBanner = true;
    // The balloon; when empty on the first frame, the entry point's ChildLockTemplate.
    std::shared_ptr<engine::Prefab> ChildLockTemplate;
    // Offset of the balloon in units of the button's width (x) and height (y).
    engine::Vector2 ChildLockBannerShift{0.0f, 0.0f};
    int UnlockHoldMilliseconds = 2000;

    // --- the hold (the toolkit flavour gives them their behaviour; here they do nothing)
    virtual void Press() {}
    virtual void Unpress() {}
    virtual void FinishBanner() {}

    // Shows, moves or restarts the one balloon for this button, and makes this button its owner.
    void TuneBanner();
    // Removes the balloon at once, whoever owns it.
    static void DestroyBanners();

    // --- application-wide state, for the balloon and for inspection
    // The balloon, or null when there is none (a balloon on its way out counts as none).
    static UIChildLockBannerBase* CurrentBanner();
    // The button that last used the balloon.
    static engine::SceneObject* OwnerOfBanner();
    // The locked button being held. It stays set after an unlock until the release arrives.
    static engine::SceneObject* PressedButton();

    bool IsPressed() const;
    bool OwnsBanner() const;

    const engine::FieldTable& Fields() const override;

  protected:
    // Disabling a held button, or the balloon's owner (its page is left), cancels the hold and removes
    // the balloon.
    void OnDisable() override;
    // Hold-to-unlock set-up, only when UseChildLock.
    void Start() override;
    // Losing focus cancels like disabling does.
    void OnApplicationFocus(bool hasFocus) override;

    // Takes (or adds) the timer on the button's object; safe to call again.
    void SetUpChildLock();

    engine::Handle<Timer::DispatcherTimer> _unlockTimer;

    static engine::Handle<UIChildLockBannerBase> _currentBanner;
    static engine::Handle<engine::SceneObject> _ownerOfBanner;
    static engine::Handle<engine::SceneObject> _pressedButton;

  private:
    void OnUnlock();
    void Cancel();
    // A new balloon from ChildLockTemplate on this button; keepTemplateLayer gives it the template's layer.
    void CreateBanner(bool keepTemplateLayer);
    bool BannerClassDiffersFromTemplate(const UIChildLockBannerBase& banner) const;
};

}  // namespace QuillfernLib::ChildLock
