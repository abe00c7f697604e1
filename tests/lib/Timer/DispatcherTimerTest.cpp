/*
 * Runs DispatcherTimer on simulated time and counts its ticks, so no test waits on a real clock.
 * Each test builds a Fixture, sets the timer's fields, calls Begin where a countdown is wanted,
 * then steps the runner and reads the count. Handlers that call back into the timer are added
 * after the counting one.
 */
#include <gtest/gtest.h>

#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/core/Event.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"

using QuillfernLib::Timer::DispatcherTimer;
using namespace std::chrono_literals;

namespace {

constexpr float kStep = 0.02f;  // one frame, one fixed step

struct Fixture {
    engine::Runner runner;
    engine::SceneObject& obj = runner.GetScene().CreateRoot("T");
    DispatcherTimer& timer = obj.AddComponent<DispatcherTimer>();
    int ticks = 0;
    Fixture() {
        // This step comes before the test sets any field, so Start has already run when Begin is
        // called.
        runner.Step(0.0f);  // let Start run
        subscriptions += timer.Tick.Subscribe([this](DispatcherTimer&) { ++ticks; });
    }
    // Fixed steps until the first tick, or -1.
    int StepsUntilTick(int limit = 1000) {
        for (int i = 1; i <= limit; ++i) {
            runner.Step(kStep);
            if (ticks > 0) return i;
        }
        // A timer that stays silent for the whole limit gives -1, which is below each minSteps in
        // the table and so fails the lower bound.
        return -1;
    }
    // Declared last, so it is destroyed before the runner and the count that the handler captures
    // through `this`.
    engine::Subscriptions subscriptions;
};

}  // namespace

// The expected step is the interval divided by 20 ms: 500 ms gives 25 and 2000 ms gives 100. The
// upper bound allows one step more, except when both intervals are zero.
TEST(DispatcherTimer, IntervalChoiceTable) {
    struct Case {
        const char* name;
        std::chrono::milliseconds interval;
        int intervalMilliseconds;
        int minSteps, maxSteps;
    };
    const Case cases[] = {
        {"both zero: first fixed step", 0ms, 0, 1, 1},
        {"milliseconds used when interval is zero", 0ms, 2000, 100, 101},
        {"interval wins when positive", 500ms, 2000, 25, 26},
        {"one second", 1000ms, 0, 50, 51},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, because StepsUntilTick looks for a count above zero and
        // would return 1 at once after an earlier tick.
        Fixture f;
        f.timer.Interval = c.interval;
        f.timer.IntervalMilliseconds = c.intervalMilliseconds;
        f.timer.Begin();
        const int steps = f.StepsUntilTick();
        EXPECT_GE(steps, c.minSteps);
        EXPECT_LE(steps, c.maxSteps);
    }
}

TEST(DispatcherTimer, OneShotCannotRestartFromItsOwnTick) {
    Fixture f;
    f.timer.Interval = 100ms;
    f.subscriptions += f.timer.Tick.Subscribe([](DispatcherTimer& t) { t.Begin(); });
    f.timer.Begin();
    // One second has room for about ten intervals of 100 ms, so a restart from the handler would
    // show as a higher count.
    f.runner.Advance(1.0f, kStep);
    EXPECT_EQ(f.ticks, 1);
    EXPECT_FALSE(f.timer.IsEnabled);
}

TEST(DispatcherTimer, LoopedTimerTicksOncePerIntervalUntilStopped) {
    Fixture f;
    f.timer.Interval = 1000ms;
    f.timer.IsLooped = true;
    f.timer.Begin();
    // The extra 0.1 s is five steps of slack for the third tick, still far from a fourth at 4 s.
    f.runner.Advance(3.1f, kStep);
    EXPECT_EQ(f.ticks, 3);
    f.timer.Stop();
    f.runner.Advance(2.0f, kStep);
    EXPECT_EQ(f.ticks, 3);
}

TEST(DispatcherTimer, LoopedTimerStoppedFromItsHandlerStops) {
    Fixture f;
    f.timer.Interval = 100ms;
    f.timer.IsLooped = true;
    f.subscriptions += f.timer.Tick.Subscribe([](DispatcherTimer& t) { t.Stop(); });
    f.timer.Begin();
    f.runner.Advance(1.0f, kStep);
    EXPECT_EQ(f.ticks, 1);
}

TEST(DispatcherTimer, DeactivationStopsAndDoesNotRestart) {
    Fixture f;
    f.timer.Interval = 200ms;
    f.timer.Begin();
    f.obj.SetActive(false);
    f.obj.SetActive(true);
    f.runner.Advance(1.0f, kStep);
    EXPECT_EQ(f.ticks, 0);
    EXPECT_FALSE(f.timer.IsEnabled);
    EXPECT_NE(f.obj.GetComponent<DispatcherTimer>(), nullptr) << "the defaults only stop";
}

TEST(DispatcherTimer, DestroyOnDisableRemovesTheComponent) {
    Fixture f;
    f.timer.DestroyOnDisable = true;
    f.obj.SetActive(false);
    // The component is looked up only after a further step, not straight after the deactivation.
    f.runner.Step(kStep);
    EXPECT_EQ(f.obj.GetComponent<DispatcherTimer>(), nullptr);
}
