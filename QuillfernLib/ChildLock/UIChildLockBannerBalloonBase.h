#pragma once
// The speech balloon of the child lock: a countdown 3, 2, 1 next to the held button, which grows
// slightly while held.
//
// Show, Reattach and Restart all attach the balloon to the button, draw it there, start the
// countdown (3, then 2 after 0.7 s, then 1 after 1.4 s), grow the button from 1 to 1.15 over 0.1 s and
// prepare (without beginning) the fade-out. Finish (an early release) shows 3 again, shrinks the
// button back to 1 and starts the wait before hide; after MillisecondsBeforeHide the fade runs for
// 0.7 s and the balloon destroys itself. Destroying the balloon, whichever way, gives the button back
// the scale it had when the balloon was attached.
//
// The placements and the look (panel, sprites) are the toolkit flavour's.

#include <cstdint>

#include "QuillfernLib/ChildLock/UIChildLockBannerBase.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}
namespace QuillfernLib::Animations {
class Storyboard;
}
namespace QuillfernLib::Timer {
class DispatcherTimer;
}

namespace QuillfernLib::ChildLock {

class UIChildLockBannerBalloonBase : public UIChildLockBannerBase {
  public:
    // --- editor values
    // The balloon picture and the countdown text group; the placements turn them.
    engine::Handle<engine::Transform> Background;
    engine::Handle<engine::Transform> Text;
    // Balloon scale at the reference screen width DefaultScreenSize.x.
    engine::Vector2 DefaultLocalScale{0.7f, 0.7f};
    engine::Vector2 DefaultScreenSize{960.0f, 540.0f};
    // Wait after an early release before the balloon fades.
    int MillisecondsBeforeHide = 2000;

    void Show(UIButtonLockableBase& button) override;
    void Reattach(UIButtonLockableBase& button) override;
    void Restart(UIButtonLockableBase& button) override;
    void Finish() override;

    // --- the look, in the order the library lays them out
    // At creation: finds what the balloon draws with and prepares the wait before hide.
    virtual void Init() = 0;
    // Puts the balloon next to the button: parent, scale, depth, placement, position.
    virtual void DrawBanner(UIButtonLockableBase& button) = 0;
    virtual void SetSeconds(std::uint32_t seconds) = 0;
    virtual void SetSuffix(std::uint32_t seconds) = 0;
    virtual void MakeRightBottom() = 0;
    virtual void MakeLeftBottom() = 0;
    virtual void MakeLeftTop() = 0;
    virtual void MakeRightTop() = 0;
    // Prepares the fade-out that the wait before hide will begin; cancels any pending one.
    virtual void CreateHideAnimation() = 0;

    // --- state, for inspection
    UIButtonLockableBase* CurrentButton() const { return _currentButton.Get(); }
    // The number the countdown shows.
    std::uint32_t CountdownSeconds() const { return _countdown; }
    bool IsCountingDown() const;
    bool IsWaitingBeforeHide() const;
    bool IsFading() const;

    const engine::FieldTable& Fields() const override;

  protected:
    void Awake() override { Init(); }
    void OnDestroy() override;

    // Takes the balloon object's timer (or adds one) as the wait before hide. For Init.
    void PrepareTimerBeforeHide();
    // Stops the scaling and destroys the balloon's object.
    void Kill();

    // Set by Init when the balloon has what it needs; without it the balloon does nothing.
    bool _isInitialized = false;
    engine::Handle<Animations::Storyboard> _hideStoryboard;
    engine::Handle<Animations::Storyboard> _scalingStoryboard;
    engine::Handle<Timer::DispatcherTimer> _timerBeforeHide;
    engine::Handle<UIButtonLockableBase> _currentButton;
    engine::Vector3 _initScaleOfButton{1.0f};

  private:
    void Attach(UIButtonLockableBase& button);
    void StartCountdown();
    void StopCountdown();
    void OnCountdownTick(Timer::DispatcherTimer& timer);
    // Scales the current button from `from` to `to` over 0.1 s, replacing any scaling in progress.
    void ScaleButton(float from, float to);
    // A scaling that is replaced still lands where it was going, so no button stays half grown.
    void LandScaling();

    engine::Handle<Timer::DispatcherTimer> _countdownTimer;
    std::uint32_t _countdown = 3;
    engine::Handle<engine::Transform> _scalingTarget;
    float _scalingTo = 1.0f;
};

}  // namespace QuillfernLib::ChildLock
