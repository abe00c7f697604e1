/*
 * Drives the balloon's timing and the scaling of the held button. Each attach draws the balloon,
 * starts a fresh countdown timer and grows the button, while Finish reverses the growth and begins
 * the wait that leads to the fade. The wait timer is prepared once and reused, but countdown
 * timers and scaling storyboards are added anew for each use. Callbacks hold handles rather than
 * pointers, because the balloon or the button may be gone when they fire. OnDestroy restores the
 * button's scale.
 */
#include "QuillfernLib/ChildLock/UIChildLockBannerBalloonBase.h"

#include <chrono>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/ChildLock/UIButtonLockableBase.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/core/Destroy.h"
#include "engine/core/Transform.h"

namespace QuillfernLib::ChildLock {

namespace {
constexpr std::uint32_t kCountdownStart = 3;
constexpr std::chrono::milliseconds kCountdownStep{700};
constexpr std::chrono::milliseconds kScalingDuration{100};
constexpr float kGrownScale = 1.15f;
}  // namespace

void UIChildLockBannerBalloonBase::Show(UIButtonLockableBase& button) {
    Attach(button);
}

void UIChildLockBannerBalloonBase::Reattach(UIButtonLockableBase& button) {
    Attach(button);
}

void UIChildLockBannerBalloonBase::Restart(UIButtonLockableBase& button) {
    Attach(button);
}

void UIChildLockBannerBalloonBase::Attach(UIButtonLockableBase& button) {
    if (!_isInitialized) return;
    // Must precede reading the scale below. If a new press interrupts a shrink at 1.08, landing it
    // first sets 1, so 1 is remembered as the scale to restore and not the passing 1.08.
    LandScaling();
    _currentButton = &button;
    _initScaleOfButton = button.GetTransform().LocalScale();
    DrawBanner(button);
    StartCountdown();
    ScaleButton(1.0f, kGrownScale);
    CreateHideAnimation();
}

void UIChildLockBannerBalloonBase::Finish() {
    if (!_isInitialized) return;
    StopCountdown();
    _countdown = kCountdownStart;
    SetSeconds(_countdown);
    SetSuffix(_countdown);
    ScaleButton(kGrownScale, 1.0f);
    // The tick of this timer begins the fade that Attach prepared, so Finish relies on an earlier
    // Attach.
    if (auto* timer = _timerBeforeHide.Get()) timer->Begin();
}

void UIChildLockBannerBalloonBase::PrepareTimerBeforeHide() {
    // Takes whichever timer the object has, so it must run before StartCountdown adds a second
    // one; otherwise the countdown's timer could be mistaken for the wait timer.
    auto* timer = GetComponent<Timer::DispatcherTimer>();
    if (!timer) timer = &GetSceneObject().AddComponent<Timer::DispatcherTimer>();
    timer->Interval = std::chrono::milliseconds(MillisecondsBeforeHide);
    timer->IsLooped = false;
    timer->DestroyOnDisable = false;
    timer->Tick
        .Subscribe([self = engine::Handle<UIChildLockBannerBalloonBase>(this)](Timer::DispatcherTimer& t) {
            if (auto* balloon = self.Get()) {
                // The storyboard is looked up when the tick comes, not when subscribing, so the
                // one prepared by the latest attach is used.
                if (auto* fade = balloon->_hideStoryboard.Get()) fade->Begin();
            }
            t.Stop();
        })
        .Forever();
    _timerBeforeHide = timer;
}

void UIChildLockBannerBalloonBase::StartCountdown() {
    // Removes the previous countdown first, so two timers never lower the same number.
    StopCountdown();
    _countdown = kCountdownStart;
    SetSeconds(_countdown);
    SetSuffix(_countdown);
    // Always adds a new timer, because looking one up could return the wait timer that already
    // sits on this object.
    auto& timer = GetSceneObject().AddComponent<Timer::DispatcherTimer>();
    timer.Interval = kCountdownStep;
    timer.IsLooped = true;
    timer.Tick
        .Subscribe([self = engine::Handle<UIChildLockBannerBalloonBase>(this)](Timer::DispatcherTimer& t) {
            if (auto* balloon = self.Get()) balloon->OnCountdownTick(t);
        })
        .Forever();
    _countdownTimer = &timer;
    timer.Begin();
}

void UIChildLockBannerBalloonBase::OnCountdownTick(Timer::DispatcherTimer& timer) {
    // With steps of 700 ms the first tick turns 3 into 2 and the second, at 1400 ms, turns 2 into
    // 1 and stops the timer. The guard keeps the unsigned number from going below 1.
    if (_countdown > 1) --_countdown;
    SetSeconds(_countdown);
    SetSuffix(_countdown);
    // Stays at 1 until the unlock.
    if (_countdown <= 1) timer.Stop();
}

void UIChildLockBannerBalloonBase::StopCountdown() {
    if (auto* timer = _countdownTimer.Get()) {
        // Stopped before being destroyed, so it cannot tick again while the destruction is
        // pending.
        timer->Stop();
        engine::Destroy(timer);
    }
    _countdownTimer.Reset();
}

void UIChildLockBannerBalloonBase::ScaleButton(float from, float to) {
    // Lands the scaling in progress before its target and end value are overwritten below; two
    // storyboards would otherwise write to the same button.
    LandScaling();
    UIButtonLockableBase* button = _currentButton.Get();
    if (!button) return;
    auto& storyboard = GetSceneObject().AddComponent<Animations::Storyboard>();
    auto& grow = storyboard.Add<Animations::DoubleAnimation>();
    grow.From = from;
    grow.To = to;
    grow.Duration = kScalingDuration;
    // The animation keeps its own target, so it goes on acting on this button even if
    // _currentButton changes.
    engine::Handle<engine::Transform> target(button->GetTransform());
    grow.Tick
        .Subscribe([target](float v) {
            if (auto* t = target.Get()) t->SetLocalScale({v, v, v});
        })
        .Forever();
    _scalingStoryboard = &storyboard;
    _scalingTarget = target;
    _scalingTo = to;
    storyboard.Begin();
}

void UIChildLockBannerBalloonBase::LandScaling() {
    auto* storyboard = _scalingStoryboard.Get();
    // A storyboard that is no longer enabled has nothing left to land, and the scale is left
    // untouched.
    if (!storyboard || !storyboard->IsEnabled) return;
    storyboard->Stop();
    if (auto* t = _scalingTarget.Get()) t->SetLocalScale({_scalingTo, _scalingTo, _scalingTo});
}

void UIChildLockBannerBalloonBase::Kill() {
    if (auto* storyboard = _scalingStoryboard.Get()) {
        // Stopped without landing, since OnDestroy sets the final scale; a running storyboard
        // could write over the restored value.
        storyboard->Stop();
        engine::Destroy(storyboard);
    }
    engine::Destroy(&GetSceneObject());
}

void UIChildLockBannerBalloonBase::OnDestroy() {
    // The handle is empty if the balloon was never attached or the button is already gone, and
    // then there is nothing to restore.
    if (UIButtonLockableBase* button = _currentButton.Get())
        button->GetTransform().SetLocalScale(_initScaleOfButton);
}

bool UIChildLockBannerBalloonBase::IsCountingDown() const {
    auto* timer = _countdownTimer.Get();
    // Turns false once the number reaches 1, although the balloon may still be showing it.
    return timer && timer->IsEnabled;
}

bool UIChildLockBannerBalloonBase::IsWaitingBeforeHide() const {
    auto* timer = _timerBeforeHide.Get();
    return timer && timer->IsEnabled;
}

bool UIChildLockBannerBalloonBase::IsFading() const {
    auto* fade = _hideStoryboard.Get();
    return fade && fade->IsEnabled;
}

const engine::FieldTable& UIChildLockBannerBalloonBase::Fields() const {
    static const auto table =
        engine::FieldTable::Of<UIChildLockBannerBalloonBase>()
            .Add("Background", &UIChildLockBannerBalloonBase::Background)
            .Add("Text", &UIChildLockBannerBalloonBase::Text)
            .Add("DefaultLocalScale", &UIChildLockBannerBalloonBase::DefaultLocalScale)
            .Add("DefaultScreenSize", &UIChildLockBannerBalloonBase::DefaultScreenSize)
            .Add("MillisecondsBeforeHide", &UIChildLockBannerBalloonBase::MillisecondsBeforeHide);
    return table;
}

}  // namespace QuillfernLib::ChildLock
