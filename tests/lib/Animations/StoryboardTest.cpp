/*
 * Steps a storyboard through an engine runner frame by frame and checks the reported values, the
 * completion count and the component's removal. The storyboard tests share one order of calls: add
 * animations, begin, then step frames. Tick handlers append to one shared list, so values from
 * several children would mix in it, while a handle shows whether the component still exists. The
 * final test needs no runner and calls the animations directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/QuaternionAnimation.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/Animations/Vector3Animation.h"
#include "engine/core/Event.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

using namespace QuillfernLib::Animations;
using namespace std::chrono_literals;

namespace {

// Do not copy or move a Fixture: its references point into its own runner's scene and the handlers
// capture this. Member order matters too, since each initialiser uses the members above it.
struct Fixture {
    engine::Runner runner;
    engine::SceneObject& obj = runner.GetScene().CreateRoot("S");
    Storyboard& board = obj.AddComponent<Storyboard>();
    std::vector<float> values;
    int completed = 0;
    engine::Handle<Storyboard> handle{board};
    Fixture() { engine::Time::SetMaximumDeltaTime(1.0f); }  // frames of a quarter second

    DoubleAnimation& Add(std::chrono::milliseconds duration) {
        auto& a = board.Add<DoubleAnimation>();
        a.From = 0;
        a.To = 100;
        a.Duration = duration;
        subscriptions += a.Tick.Subscribe([this](float v) { values.push_back(v); });
        return a;
    }
    void Begin() {
        subscriptions += board.Completed.Subscribe([this](Storyboard&) { ++completed; });
        board.Begin();
    }
    // Frames of 0.25 s; stops early once the storyboard is gone.
    int Frames(int n, float dt = 0.25f) {
        // A result below n means the storyboard disappeared early. Testing the handle first also
        // lets callers ask for a generous number of frames.
        int i = 0;
        for (; i < n && handle; ++i) runner.Step(dt);
        return i;
    }
    // Declared last, so it is destroyed first, while the runner and the list the handlers write to
    // still exist.
    engine::Subscriptions subscriptions;
};

}  // namespace

TEST(Storyboard, ValueSequences) {
    struct Case {
        const char* name;
        std::chrono::milliseconds beginTime;
        bool autoReverse;
        std::vector<float> expected;
    };
    const Case cases[] = {
        {"plain", 0ms, false, {25, 50, 75, 100}},
        {"negative begin time delays", -500ms, false, {0, 25, 50, 75, 100}},
        {"auto reverse once", 0ms, true, {25, 50, 75, 100, 75, 50, 25, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        auto& a = f.Add(1000ms);
        a.BeginTime = c.beginTime;
        a.AutoReverse = c.autoReverse;
        f.Begin();
        f.Frames(40);
        EXPECT_EQ(f.values, c.expected);
        EXPECT_EQ(f.completed, 1);
        EXPECT_FALSE(f.handle) << "the storyboard removes itself after completing";
    }
}

TEST(Storyboard, CompletedComesInTheFrameAfterTheLastValue) {
    Fixture f;
    f.Add(1000ms);
    f.Begin();
    f.Frames(4);
    EXPECT_EQ(f.values.back(), 100.0f);
    EXPECT_EQ(f.completed, 0);
    f.Frames(1);
    EXPECT_EQ(f.completed, 1);
}

TEST(Storyboard, RepeatForeverNeverCompletes) {
    Fixture f;
    auto& a = f.Add(500ms);
    a.AutoReverse = true;
    a.RepeatForever = true;
    f.Begin();
    f.Frames(200);
    EXPECT_EQ(f.completed, 0);
    EXPECT_TRUE(f.handle);
}

TEST(Storyboard, AnAnimationNobodyListensToNeverEnds) {
    Fixture f;
    // Added through the board rather than Fixture::Add, which would subscribe to Tick and defeat
    // the test.
    auto& a = f.board.Add<DoubleAnimation>();
    a.Duration = 100ms;
    f.Begin();
    f.Frames(50);
    EXPECT_EQ(f.completed, 0);
    EXPECT_TRUE(a.IsEnabled);
}

TEST(Storyboard, StopRaisesNothingAndRemovesTheComponent) {
    Fixture f;
    f.Add(1000ms);
    f.Begin();
    f.Frames(1);
    f.board.Stop();
    f.Frames(10);
    EXPECT_EQ(f.completed, 0);
    EXPECT_FALSE(f.handle);
    EXPECT_EQ(f.values.size(), 1u);
}

TEST(Storyboard, CompletesAfterTheLongestChild) {
    Fixture f;
    f.Add(300ms);
    f.Add(1000ms);
    f.Begin();
    int framesOf01 = 0;
    // The bound of 100 keeps a storyboard that never completes from hanging the test.
    while (f.handle && framesOf01 < 100) {
        f.runner.Step(0.1f);
        ++framesOf01;
    }
    EXPECT_EQ(f.completed, 1);
    EXPECT_EQ(framesOf01, 11) << "ten frames to reach 1 s, one more to notice";
}

TEST(Storyboard, EmptyStoryboardCompletesInTheFirstFrame) {
    Fixture f;
    f.Begin();
    f.Frames(1);
    EXPECT_EQ(f.completed, 1);
}

TEST(Storyboard, ZeroDurationReportsToAtOnce) {
    Fixture f;
    f.Add(0ms);
    f.Begin();
    f.Frames(1);
    EXPECT_EQ(f.values, std::vector<float>{100});
}

TEST(Storyboard, PositiveBeginTimeBeyondDurationNeverReports) {
    Fixture f;
    auto& a = f.Add(200ms);
    a.BeginTime = 500ms;
    f.Begin();
    // Checked before any frame runs, so it is Begin itself that leaves this animation disabled.
    EXPECT_FALSE(a.IsEnabled);
    f.Frames(3);
    EXPECT_TRUE(f.values.empty());
    EXPECT_EQ(f.completed, 1);
}

TEST(Storyboard, InactiveObjectPausesTheStoryboard) {
    Fixture f;
    f.Add(1000ms);
    f.Begin();
    f.Frames(1);
    f.obj.SetActive(false);
    f.Frames(10);
    f.obj.SetActive(true);
    f.Frames(1);
    // The ten inactive frames cover 2.5 s, longer than the animation, yet the next value is 50, so
    // paused time is not counted.
    EXPECT_EQ(f.values, (std::vector<float>{25, 50}));
}

TEST(VectorAnimations, InterpolatePerComponentAndQuaternionsExtrapolate) {
    Vector3Animation v;
    v.From = {0, 10, -4};
    v.To = {10, 20, 4};
    v.Duration = 1000ms;
    std::vector<engine::Vector3> got;
    auto heard = v.Tick.Subscribe([&](engine::Vector3 x) { got.push_back(x); });
    v.InitAnimation();
    v.OnTick(0.5f);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], engine::Vector3(5, 15, 0));

    QuaternionAnimation q;
    q.From = engine::QuaternionFromZ(0);
    q.To = engine::QuaternionFromZ(90);
    EXPECT_NEAR(engine::EulerFromQuaternion(q.ValueAt(0.5f)).z, 45.0f, 1e-3f);
    // A fraction of 1.5 is not clamped to the end: 1.5 * 90 = 135 degrees.
    EXPECT_NEAR(engine::EulerFromQuaternion(q.ValueAt(1.5f)).z, 135.0f, 1e-3f);
}
