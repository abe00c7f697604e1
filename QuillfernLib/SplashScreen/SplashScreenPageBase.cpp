/*
 * Runs the splash screen's exit as a chain of timed steps. StartHide waits for the display time,
 * then the timer's tick builds a fade from 1 to 0, announces the start of hiding and begins the
 * animation. Each fade value is passed on through AnimationTick, so derived pages decide what
 * fading looks like. When the storyboard completes, the finish event is raised and the object is
 * removed.
 */
#include "QuillfernLib/SplashScreen/SplashScreenPageBase.h"

#include <cmath>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/core/Destroy.h"

namespace QuillfernLib::SplashScreen {

namespace {
std::chrono::milliseconds Milliseconds(float seconds) {
    // Rounds instead of truncating, because a float such as 0.7 is stored slightly low: 699.99999
    // becomes 700, not 699.
    return std::chrono::milliseconds(static_cast<long long>(std::llround(seconds * 1000.0)));
}
}  // namespace

engine::Handle<SplashScreenPageBase> SplashScreenPageBase::_shown;

SplashScreenPageBase* SplashScreenPageBase::Shown() {
    SplashScreenPageBase* splash = _shown.Get();
    // A splash screen that still exists but is inactive, itself or through a parent, counts as not
    // shown.
    return splash && splash->GetSceneObject().ActiveInHierarchy() ? splash : nullptr;
}

void SplashScreenPageBase::OnEnable() {
    // The latest instance to be enabled replaces any earlier one.
    _shown = engine::Handle<SplashScreenPageBase>(this);
}

void SplashScreenPageBase::StartHide(float timeToShowSeconds) {
    // Overwrites the configured time, so a later call without an argument uses this value too.
    TimeToShowSeconds = timeToShowSeconds;
    StartHide();
}

void SplashScreenPageBase::StartHide() {
    auto& timer = GetSceneObject().AddComponent<Timer::DispatcherTimer>();
    timer.Interval = Milliseconds(TimeToShowSeconds);
    _hideSubscriptions += timer.Tick.Subscribe([this](Timer::DispatcherTimer& t) {
        // Removing the timer on its first tick makes the delay fire only once.
        engine::Destroy(&t);
        auto& board = GetSceneObject().AddComponent<Animations::Storyboard>();
        auto& fade = board.Add<Animations::DoubleAnimation>();
        fade.From = 1.0f;
        fade.To = 0.0f;
        fade.Duration = Milliseconds(TimeToDissolutionSeconds);
        _hideSubscriptions += fade.Tick.Subscribe([this](float v) { AnimationTick.Invoke(v); });
        // Raised before the animation begins, so listeners hear of the start ahead of Begin.
        OnStartHideEvent();
        board.Begin();
        _hideSubscriptions += board.Completed.Subscribe([this](Animations::Storyboard&) {
            // Listeners are told while the splash object has not yet been handed over for removal.
            OnFinishHideEvent();
            FinalizeSpalsh();
        });
    });
    timer.Begin();
}

void SplashScreenPageBase::FinalizeSpalsh() {
    engine::Destroy(&GetSceneObject());
}

const engine::FieldTable& SplashScreenPageBase::Fields() const {
    static const auto table =
        engine::FieldTable::Of<SplashScreenPageBase>()
            .Add("TimeToShowSeconds", &SplashScreenPageBase::TimeToShowSeconds)
            .Add("TimeToDissolutionSeconds", &SplashScreenPageBase::TimeToDissolutionSeconds);
    return table;
}

}  // namespace QuillfernLib::SplashScreen
