/*
 * Checks how frame time becomes fixed steps, how the frame delta is clamped and scaled, and that a
 * new runner starts from zero. The clocks are static, so a test that changes the time scale sets
 * it back to 1.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Counts down on the fixed step the way the game's timers do.
class FixedCountdown : public Component {
  public:
    float remaining = 1.0f;
    int steps = 0;
    int firedAtStep = -1;

  protected:
    void FixedUpdate() override {
        ++steps;
        remaining -= Time::deltaTime();
        // The -1 marks "not fired yet", so only the first step below zero is kept.
        if (firedAtStep < 0 && remaining < 0.0f) firedAtStep = steps;
    }
};

}  // namespace

TEST(Time, OneSecondOnFixedStepsFiresAfterFiftyOrFiftyOneSteps) {
    Runner runner;
    auto& c = runner.GetScene().CreateRoot("T").AddComponent<FixedCountdown>();
    runner.Advance(2.0f);
    ASSERT_GT(c.firedAtStep, 0);
    // Steps of 0.02 s bring 1.0 to about zero at step 50; the strict comparison and float rounding
    // can delay firing to step 51.
    EXPECT_GE(c.firedAtStep, 50);
    EXPECT_LE(c.firedAtStep, 51);
}

TEST(Time, SeveralFixedStepsRunInOneLongFrame) {
    Runner runner;
    auto& c = runner.GetScene().CreateRoot("T").AddComponent<FixedCountdown>();
    runner.Step(0.1f);
    EXPECT_GE(c.steps, 4);
    EXPECT_LE(c.steps, 5);
    // After the fixed steps, deltaTime reads the frame's own delta again.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
}

TEST(Time, FrameDeltaIsClampedAndScaled) {
    Runner runner;
    runner.Step(5.0f);
    // The 5 s frame is cut to the maximum delta, while the real-time clock counts all of it.
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::maximumDeltaTime());
    EXPECT_DOUBLE_EQ(Time::realtimeSinceStartup(), 5.0);
    Time::SetTimeScale(0.5f);
    runner.Step(0.05f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.025f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.05f);
    Time::SetTimeScale(1.0f);
}

TEST(Time, ZeroTimeScaleStopsFixedSteps) {
    Runner runner;
    auto& c = runner.GetScene().CreateRoot("T").AddComponent<FixedCountdown>();
    Time::SetTimeScale(0.0f);
    runner.Advance(1.0f);
    EXPECT_EQ(c.steps, 0);
    Time::SetTimeScale(1.0f);
}

TEST(Time, ANewRunnerStartsTheClocksAgain) {
    {
        Runner first;
        first.Advance(1.0f);
        EXPECT_GT(Time::time(), 0.9f);
    }
    Runner second;
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::frameCount(), 0);
}
