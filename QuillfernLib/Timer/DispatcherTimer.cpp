/*
 * Counts an interval down on the fixed step and raises Tick when it runs out. Begin must load the
 * countdown first; Stop only freezes it, and a new Begin starts from the full interval again.
 */
#include "QuillfernLib/Timer/DispatcherTimer.h"

#include "engine/core/Destroy.h"
#include "engine/core/Time.h"

namespace QuillfernLib::Timer {

float DispatcherTimer::IntervalSeconds() const {
    return static_cast<float>(Interval.count()) / 1000.0f;
}

void DispatcherTimer::Begin() {
    IsEnabled = true;
    // Interval stays set after this, so later changes to IntervalMilliseconds have no effect while
    // it is positive.
    if (Interval.count() <= 0 && IntervalMilliseconds > 0)
        Interval = std::chrono::milliseconds(IntervalMilliseconds);
    _currectTimerState = IntervalSeconds();
}

void DispatcherTimer::Stop() {
    IsEnabled = false;
}

void DispatcherTimer::OnTick() {
    Tick.Invoke(*this);
}

void DispatcherTimer::FixedUpdate() {
    if (!IsEnabled) return;
    _currectTimerState -= engine::Time::fixedDeltaTime();
    // Exactly 0 waits one more step: 0.5 s at steps of 0.25 s ticks on the third.
    if (_currectTimerState < 0.0f) {
        // Reloaded before the handler runs, so a Begin with another interval inside it is not
        // overwritten.
        _currectTimerState = IntervalSeconds();
        OnTick();
        // Also after a Begin from inside the handler: a one-shot timer cannot restart from its own tick.
        if (!IsLooped) IsEnabled = false;
    }
}

void DispatcherTimer::OnDisable() {
    if (StopOnDisable) IsEnabled = false;
    if (DestroyOnDisable) engine::Destroy(this);
}

const engine::FieldTable& DispatcherTimer::Fields() const {
    static const auto table = engine::FieldTable::Of<DispatcherTimer>()
                                  .Add("IntervalMilliseconds", &DispatcherTimer::IntervalMilliseconds)
                                  .Add("IsEnabled", &DispatcherTimer::IsEnabled)
                                  .Add("IsLooped", &DispatcherTimer::IsLooped)
                                  .Add("StopOnDisable", &DispatcherTimer::StopOnDisable)
                                  .Add("DestroyOnDisable", &DispatcherTimer::DestroyOnDisable);
    return table;
}

}  // namespace QuillfernLib::Timer
