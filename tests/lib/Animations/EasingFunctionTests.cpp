/*
 * Pins down the easing functions by number: each shape's ends, the way the four modes transform
 * it, and its behaviour outside 0 to 1. A shape is a function f(t), and FunctionAndMode passes it
 * through the current mode: EaseIn uses f(p), EaseOut uses 1 - f(1 - p), and the two mixed modes
 * join half-size copies at p = 0.5. A table of factories lets the general tests build a shape in a
 * given mode, while separate tests cover the amplitude, power and curve settings. Exact comparison
 * is used where the arithmetic is exact in floats, and a tolerance elsewhere.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QuillfernLib/Animations/EasingFunction/BackEase.h"
#include "QuillfernLib/Animations/EasingFunction/BounceEase.h"
#include "QuillfernLib/Animations/EasingFunction/CircleEase.h"
#include "QuillfernLib/Animations/EasingFunction/CubicEase.h"
#include "QuillfernLib/Animations/EasingFunction/CurveEase.h"
#include "QuillfernLib/Animations/EasingFunction/EasingModes.h"
#include "QuillfernLib/Animations/EasingFunction/ElasticEase.h"
#include "QuillfernLib/Animations/EasingFunction/ExponentialEase.h"
#include "QuillfernLib/Animations/EasingFunction/Linear.h"
#include "QuillfernLib/Animations/EasingFunction/PowerEase.h"
#include "QuillfernLib/Animations/EasingFunction/QuadraticEase.h"
#include "QuillfernLib/Animations/EasingFunction/QuarticEase.h"
#include "QuillfernLib/Animations/EasingFunction/QuinticEase.h"
#include "QuillfernLib/Animations/EasingFunction/SineEase.h"

namespace QuillfernLib::Animations {
namespace {

constexpr EasingMode kAllModes[] = {EasingMode::EaseIn, EasingMode::EaseOut, EasingMode::EaseInOut,
                                    EasingMode::EaseOutIn};

// The factory returns a new ease on each call, so a test cannot disturb another's mode. The name
// is more than a label: the tests compare it with "ElasticEase" to choose a looser check.
struct NamedEase {
    std::string name;
    std::function<std::unique_ptr<EasingFunctionBase>(EasingMode)> make;
};

// Every ease whose shape runs from 0 to 1 (PowerEase with a positive power, CurveEase on a 0..1 curve).
std::vector<NamedEase> EasesFromZeroToOne() {
    return {
        {"Linear", [](EasingMode m) { return std::make_unique<Linear>(m); }},
        {"QuadraticEase", [](EasingMode m) { return std::make_unique<QuadraticEase>(m); }},
        {"CubicEase", [](EasingMode m) { return std::make_unique<CubicEase>(m); }},
        {"QuarticEase", [](EasingMode m) { return std::make_unique<QuarticEase>(m); }},
        {"QuinticEase", [](EasingMode m) { return std::make_unique<QuinticEase>(m); }},
        {"PowerEase(3)", [](EasingMode m) { return std::make_unique<PowerEase>(m, 3.0f); }},
        {"SineEase", [](EasingMode m) { return std::make_unique<SineEase>(m); }},
        {"CircleEase", [](EasingMode m) { return std::make_unique<CircleEase>(m); }},
        {"ExponentialEase", [](EasingMode m) { return std::make_unique<ExponentialEase>(m); }},
        {"BackEase", [](EasingMode m) { return std::make_unique<BackEase>(m); }},
        {"ElasticEase", [](EasingMode m) { return std::make_unique<ElasticEase>(m); }},
        {"BounceEase", [](EasingMode m) { return std::make_unique<BounceEase>(m); }},
        {"CurveEase",
         [](EasingMode m) {
             return std::make_unique<CurveEase>(m, engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
         }},
    };
}

TEST(EasingFunction, ShapesStartAtZeroAndEndAtOne) {
    for (const NamedEase& ease : EasesFromZeroToOne()) {
        SCOPED_TRACE(ease.name);
        const auto f = ease.make(EasingMode::EaseIn);
        if (ease.name == "ElasticEase") {
            // The decaying sine has not quite died out at the start.
            EXPECT_NEAR(f->FunctionAndMode(0.0f), -0.0005f, 0.00005f);
            EXPECT_NE(f->FunctionAndMode(0.0f), 0.0f);
        } else {
            EXPECT_EQ(f->FunctionAndMode(0.0f), 0.0f);
        }
        EXPECT_NEAR(f->FunctionAndMode(1.0f), 1.0f, 1e-6f);
        // Just short of the end the value must already be close to 1, so that an end set by hand
        // does not hide a jump.
        EXPECT_NEAR(f->FunctionAndMode(1.0f - 1e-6f), 1.0f, 0.01f);
    }
}

TEST(EasingFunction, ExactEndsWhereTheFormulaAloneWouldMissThem) {
    // 2^(10 (0 - 1)) would be 1/1024 and the elastic sine at t = 1 would be sin(0.075 * 2pi / 0.3) = 1
    // only approximately; both ends are pinned.
    EXPECT_EQ(ExponentialEase().FunctionAndMode(0.0f), 0.0f);
    EXPECT_EQ(ElasticEase().FunctionAndMode(1.0f), 1.0f);
    // The zero applies at exactly t = 0. Immediately after it the formula takes over, with about
    // 1/1024 = 0.00098, so a small step at the start is expected.
    EXPECT_GT(ExponentialEase().FunctionAndMode(1e-7f), 0.0009f);
}

TEST(EasingFunction, EveryModeRunsFromZeroToOneAndCrossesTheMiddleAtOneHalf) {
    for (const NamedEase& ease : EasesFromZeroToOne()) {
        // The elastic shape starts about 0.0005 off zero. EaseOut mirrors that error to the other
        // end, 1 - f(0), so the looser tolerance is needed at both ends.
        const float startTolerance = ease.name == "ElasticEase" ? 0.0006f : 1e-6f;
        for (EasingMode mode : kAllModes) {
            SCOPED_TRACE(ease.name + " mode " + std::to_string(static_cast<int>(mode)));
            const auto e = ease.make(mode);
            EXPECT_NEAR(e->FunctionAndMode(0.0f), 0.0f, startTolerance);
            EXPECT_NEAR(e->FunctionAndMode(1.0f), 1.0f, startTolerance);
            if (mode == EasingMode::EaseInOut || mode == EasingMode::EaseOutIn) {
                // Both mixed modes join their halves here. EaseInOut arrives with f(1) / 2 and
                // EaseOutIn leaves with f(0) / 2 + 0.5, so a shape from 0 to 1 passes through 0.5.
                EXPECT_NEAR(e->FunctionAndMode(0.5f), 0.5f, startTolerance);
            }
        }
    }
}

TEST(EasingFunction, PowerEaseWithItsDefaultPowerIsOneEverywhere) {
    PowerEase ease;
    EXPECT_EQ(ease.Power(), 0.0f);
    // Anything to the power of 0 is 1, and that includes 0 itself, so this ease does not start at
    // zero.
    for (float t : {0.0f, 0.001f, 0.3f, 0.5f, 0.999f, 1.0f}) EXPECT_EQ(ease.FunctionAndMode(t), 1.0f) << t;
    // Mirrored, the constant 1 becomes a constant 0.
    ease.SetEasingMode(EasingMode::EaseOut);
    for (float t : {0.0f, 0.3f, 0.999f}) EXPECT_EQ(ease.FunctionAndMode(t), 0.0f) << t;
}

TEST(EasingFunction, PowerEaseMatchesTheFixedPowers) {
    // A power of 1 and 2 is exact in floats; higher powers round once instead of at every product.
    struct Case {
        float power;
        std::function<std::unique_ptr<EasingFunctionBase>(EasingMode)> fixed;
        float tolerance;
    };
    const Case cases[] = {
        {1.0f, [](EasingMode m) { return std::make_unique<Linear>(m); }, 0.0f},
        {2.0f, [](EasingMode m) { return std::make_unique<QuadraticEase>(m); }, 0.0f},
        {3.0f, [](EasingMode m) { return std::make_unique<CubicEase>(m); }, 2e-7f},
        {4.0f, [](EasingMode m) { return std::make_unique<QuarticEase>(m); }, 2e-7f},
        {5.0f, [](EasingMode m) { return std::make_unique<QuinticEase>(m); }, 2e-7f},
    };
    for (const Case& c : cases) {
        for (EasingMode mode : kAllModes) {
            PowerEase power(mode, c.power);
            const auto fixed = c.fixed(mode);
            // The step of 1/16 is exact in binary, so the loop visits 0 to 15/16 without
            // accumulated error and both eases get the same argument.
            for (float p = 0.0f; p < 1.0f; p += 0.0625f) {
                SCOPED_TRACE(::testing::Message()
                             << "power " << c.power << " mode " << static_cast<int>(mode) << " p " << p);
                EXPECT_NEAR(power.FunctionAndMode(p), fixed->FunctionAndMode(p), c.tolerance);
            }
        }
    }
}

TEST(EasingFunction, KnownValuesOfTheModes) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // EaseInOut at 0.75 uses u = 2 (1 - 0.75) = 0.5, giving (1 - 0.25) / 2 + 0.5 = 0.875.
    // EaseOutIn at 0.25 uses u = 1 - 2 * 0.25 = 0.5, giving (1 - 0.25) / 2 = 0.375. For the cube
    // at 0.75, u = 2 * 0.75 - 1 = 0.5 gives 0.125 / 2 + 0.5 = 0.5625.
    const Case cases[] = {
        {"QuadraticEase EaseInOut at 0.25", QuadraticEase(EasingMode::EaseInOut).FunctionAndMode(0.25f),
         0.125f},
        {"QuadraticEase EaseInOut at 0.75", QuadraticEase(EasingMode::EaseInOut).FunctionAndMode(0.75f),
         0.875f},
        {"QuadraticEase EaseOut at 0.5", QuadraticEase(EasingMode::EaseOut).FunctionAndMode(0.5f), 0.75f},
        {"QuadraticEase EaseOutIn at 0.25", QuadraticEase(EasingMode::EaseOutIn).FunctionAndMode(0.25f),
         0.375f},
        {"CubicEase EaseOut at 0.5", CubicEase(EasingMode::EaseOut).FunctionAndMode(0.5f), 0.875f},
        {"CubicEase EaseOutIn at 0.75", CubicEase(EasingMode::EaseOutIn).FunctionAndMode(0.75f), 0.5625f},
        // u = 0.5 lies in the second hop: 7.5625 (0.5 - 6/11)^2 + 0.75 = 0.765625 (exactly, in floats too).
        {"BounceEase EaseOut at 0.5", BounceEase(EasingMode::EaseOut).FunctionAndMode(0.5f), 0.765625f},
        {"BounceEase EaseIn at 0.5", BounceEase(EasingMode::EaseIn).FunctionAndMode(0.5f), 0.234375f},
    };
    // Exact equality is possible because the expected values are sums of a few powers of two.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(EasingFunction, EaseInOutOfLinearIsTheIdentity) {
    Linear ease(EasingMode::EaseInOut);
    for (int i = 0; i <= 1000; ++i) {
        // Dividing a whole counter keeps rounding errors from adding up and makes the last point
        // exactly 1.
        const float p = static_cast<float>(i) / 1000.0f;
        EXPECT_NEAR(ease.FunctionAndMode(p), p, FLT_EPSILON) << p;
    }
}

TEST(EasingFunction, BackEasePullsBackBelowZeroAndOvershootsOne) {
    // 0.25 * (2.70158 * 0.5 - 1.70158) = -0.0876975
    EXPECT_NEAR(BackEase(EasingMode::EaseIn).FunctionAndMode(0.5f), -0.0876975f, 1e-6f);

    // The starting values lie on the far side of the extremes being sought, so the first samples
    // replace them.
    float lowestIn = 1.0f;
    float highestOut = 0.0f;
    float highestOutAmplitudeOne = 0.0f;
    BackEase in(EasingMode::EaseIn);
    BackEase out(EasingMode::EaseOut);
    BackEase gentle(EasingMode::EaseOut, 1.0f);
    for (int i = 0; i < 1000; ++i) {
        const float p = static_cast<float>(i) / 1000.0f;
        lowestIn = std::min(lowestIn, in.FunctionAndMode(p));
        highestOut = std::max(highestOut, out.FunctionAndMode(p));
        highestOutAmplitudeOne = std::max(highestOutAmplitudeOne, gentle.FunctionAndMode(p));
    }
    // The default amplitude makes the swing about 10 % of the distance, on either side.
    EXPECT_NEAR(lowestIn, -0.1f, 0.001f);
    // EaseOut is 1 - f(1 - p), so the dip of 0.1 below zero becomes a peak of the same size above
    // one. It moves from about t = 0.42 to p = 0.58.
    EXPECT_NEAR(highestOut, 1.1f, 0.001f);
    // Amplitude 1: the extreme of t^2 (2t - 1) is at t = 1/3, 1/27 below zero.
    EXPECT_NEAR(highestOutAmplitudeOne, 1.0f + 1.0f / 27.0f, 1e-4f);
}

// With amplitude 0 the shape t^2 ((a + 1) t - a) reduces to t^2 * t, and the results agree to the
// last bit, not just nearly.
TEST(EasingFunction, BackEaseWithNoAmplitudeIsCubic) {
    for (EasingMode mode : kAllModes) {
        BackEase back(mode, 0.0f);
        CubicEase cubic(mode);
        for (float p = 0.0f; p < 1.0f; p += 0.03125f)
            EXPECT_EQ(back.FunctionAndMode(p), cubic.FunctionAndMode(p)) << p;
    }
}

TEST(EasingFunction, AmplitudeIsReadAtEveryEvaluation) {
    BackEase ease(EasingMode::EaseIn);
    EXPECT_EQ(ease.Amplitude, 1.70158f);
    // Evaluated once before the change, so a value remembered from the first call would be caught
    // by the second.
    const float before = ease.FunctionAndMode(0.5f);
    ease.Amplitude = 3.0f;
    // 0.25 * (4 * 0.5 - 3)
    EXPECT_EQ(ease.FunctionAndMode(0.5f), -0.25f);
    EXPECT_NE(before, -0.25f);
}

TEST(EasingFunction, ElasticEaseOvershootsAndSettlesAtTheEnd) {
    ElasticEase out(EasingMode::EaseOut);
    float highest = 0.0f;
    // Starts above the curve's peak so that the first sample taken after p = 0.2 replaces it.
    float lowestAfterPeak = 2.0f;
    for (int i = 0; i < 1000; ++i) {
        const float p = static_cast<float>(i) / 1000.0f;
        const float e = out.FunctionAndMode(p);
        highest = std::max(highest, e);
        // The first fifth is skipped because the curve is still climbing from 0 there, and those
        // values would hide the later dip below 1.
        if (p > 0.2f) lowestAfterPeak = std::min(lowestAfterPeak, e);
    }
    EXPECT_GT(highest, 1.2f);
    EXPECT_LT(lowestAfterPeak, 1.0f);
    // Near the end the swings are a few thousandths.
    EXPECT_NEAR(out.FunctionAndMode(0.9f), 1.0f, 0.005f);
    // Mirrored: it dips below zero before the final rise.
    EXPECT_LT(ElasticEase(EasingMode::EaseIn).FunctionAndMode(0.9f), -0.2f);
}

TEST(EasingFunction, BounceEaseBouncesAtTheEndWhenEasedOut) {
    // Each hop ends by touching 1 again (b = 1 - 1/64, 1 - 1/16, 1 - 1/4 at the hop tops).
    BounceEase out(EasingMode::EaseOut);
    // A hop is 7.5625 (u - c)^2 plus an offset, with c at its middle, and 7.5625 is 121/16. At
    // 4/11 that gives 121/16 * 16/121 = 1. At 8/11, with c = 6/11, it gives 0.25 + 0.75 = 1.
    EXPECT_NEAR(out.FunctionAndMode(4.0f / 11.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(out.FunctionAndMode(8.0f / 11.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(out.FunctionAndMode(10.0f / 11.0f), 1.0f, 1e-6f);
    // The middle of a hop is its farthest point from 1, and the distance shrinks by four each
    // time: 1/4, then 1/16, then 1/64.
    EXPECT_NEAR(out.FunctionAndMode(6.0f / 11.0f), 0.75f, 1e-6f);
    EXPECT_NEAR(out.FunctionAndMode(9.0f / 11.0f), 0.9375f, 1e-6f);
    EXPECT_NEAR(out.FunctionAndMode(21.0f / 22.0f), 0.984375f, 1e-6f);
    // Never above 1: the hops touch it and fall back.
    for (int i = 0; i < 1000; ++i)
        EXPECT_LE(out.FunctionAndMode(static_cast<float>(i) / 1000.0f), 1.0f + 1e-6f);
}

TEST(EasingFunction, NothingIsClamped) {
    struct Case {
        const char* what;
        float actual;
        float expected;
    };
    // The mode formulas simply continue outside the range. QuadraticEase EaseOut at 2 is 1 - (1 -
    // 2)^2 = 0, so it comes back down. CubicEase EaseInOut at 1.25 has u = 2 (1 - 1.25) = -0.5,
    // whose cube is -0.125, giving 1.125 / 2 + 0.5 = 1.0625.
    const Case cases[] = {
        {"Linear EaseIn below the range", Linear().FunctionAndMode(-0.5f), -0.5f},
        {"Linear EaseOut above the range", Linear(EasingMode::EaseOut).FunctionAndMode(2.0f), 2.0f},
        {"QuadraticEase EaseIn at 1.5", QuadraticEase().FunctionAndMode(1.5f), 2.25f},
        {"QuadraticEase EaseOut at 2", QuadraticEase(EasingMode::EaseOut).FunctionAndMode(2.0f), 0.0f},
        {"CubicEase EaseIn at -1", CubicEase().FunctionAndMode(-1.0f), -1.0f},
        {"CubicEase EaseInOut at 1.25", CubicEase(EasingMode::EaseInOut).FunctionAndMode(1.25f), 1.0625f},
        {"BackEase EaseOut at 0.6 (just past its peak)", BackEase(EasingMode::EaseOut).FunctionAndMode(0.6f),
         1.0993516f},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.actual, c.expected, 1e-6f) << c.what;
}

TEST(EasingFunction, ModeCanBeChangedAfterCreation) {
    CubicEase ease;
    EXPECT_EQ(ease.EasingMode(), EasingMode::EaseIn);
    EXPECT_EQ(ease.FunctionAndMode(0.5f), 0.125f);
    // The new mode applies from the next evaluation: 0.125 turns into 1 - 0.125 = 0.875.
    ease.SetEasingMode(EasingMode::EaseOut);
    EXPECT_EQ(ease.EasingMode(), EasingMode::EaseOut);
    EXPECT_EQ(ease.FunctionAndMode(0.5f), 0.875f);
}

TEST(EasingFunction, ModeOutsideTheEnumerationActsAsEaseIn) {
    // 7 matches none of the four modes, so evaluation must fall back instead of failing on an
    // unknown entry.
    QuadraticEase odd(static_cast<EasingMode>(7));
    QuadraticEase in(EasingMode::EaseIn);
    for (float p : {0.1f, 0.5f, 0.8f}) EXPECT_EQ(odd.FunctionAndMode(p), in.FunctionAndMode(p)) << p;
}

TEST(EasingFunction, ModesMapHoldsOneFunctionPerMode) {
    const auto& modes = EasingFunctionBase::ModesMap();
    ASSERT_EQ(modes.size(), 4u);
    // The entries take the shape as an argument, so they can be tried with a plain lambda and no
    // ease object.
    const auto square = [](float t) { return t * t; };
    // Each entry applied to t^2 at p = 0.25 gives the value of its own mode.
    EXPECT_EQ(modes.at(EasingMode::EaseIn)(0.25f, square), 0.0625f);
    // The four results differ, so two swapped entries would be noticed. This one is 1 - 0.75^2 =
    // 0.4375.
    EXPECT_EQ(modes.at(EasingMode::EaseOut)(0.25f, square), 0.4375f);
    EXPECT_EQ(modes.at(EasingMode::EaseInOut)(0.25f, square), 0.125f);
    EXPECT_EQ(modes.at(EasingMode::EaseOutIn)(0.25f, square), 0.375f);
}

TEST(EasingModes, CallTheShapeOnceAtTheMappedProgress) {
    struct Case {
        const char* what;
        EasingFunctionBase::ModeFunction mode;
        float progress;
        // The t that the mode must hand to the shape. EaseInOut at 0.625, for example, gives 2 (1
        // - 0.625) = 0.75.
        float shapeArgument;
        float result;  // for the shape f(t) = t^2
    };
    // At the middle, the formulas of both halves agree. EaseInOut gives the argument 1 either way
    // and EaseOutIn gives 0, so the result is 0.5 whichever half the boundary belongs to.
    const Case cases[] = {
        {"EaseIn", &EasingModes::EaseIn, 0.3f, 0.3f, 0.3f * 0.3f},
        {"EaseOut", &EasingModes::EaseOut, 0.25f, 0.75f, 1.0f - 0.5625f},
        {"EaseInOut first half", &EasingModes::EaseInOut, 0.125f, 0.25f, 0.0625f * 0.5f},
        {"EaseInOut second half", &EasingModes::EaseInOut, 0.625f, 0.75f, (1.0f - 0.5625f) * 0.5f + 0.5f},
        {"EaseInOut at the middle", &EasingModes::EaseInOut, 0.5f, 1.0f, 0.5f},
        {"EaseOutIn first half", &EasingModes::EaseOutIn, 0.125f, 0.75f, (1.0f - 0.5625f) * 0.5f},
        {"EaseOutIn second half", &EasingModes::EaseOutIn, 0.875f, 0.75f, 0.5625f * 0.5f + 0.5f},
        {"EaseOutIn at the middle", &EasingModes::EaseOutIn, 0.5f, 0.0f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<float> arguments;
        const auto recording = [&arguments](float t) {
            arguments.push_back(t);
            return t * t;
        };
        EXPECT_EQ(c.mode(c.progress, recording), c.result);
        // Checked before the element is read. It also guards the rule that a mode calls the shape
        // once, which matters when a shape is costly or has side effects.
        ASSERT_EQ(arguments.size(), 1u);
        EXPECT_EQ(arguments[0], c.shapeArgument);
    }
}

TEST(CurveEase, EvaluatesItsCurveAtTheShapedProgress) {
    // Keys (0, 0) and (1, 1) with flat ends: 3s^2 - 2s^3.
    CurveEase ease(EasingMode::EaseIn, engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f));
    // At s = 0.25 this is 3/16 - 2/64 = 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(ease.FunctionAndMode(0.25f), 0.15625f, 1e-6f);
    EXPECT_NEAR(ease.FunctionAndMode(0.5f), 0.5f, 1e-6f);
    // Mirrored: 1 - f(0.75) = 1 - 0.84375.
    ease.SetEasingMode(EasingMode::EaseOut);
    EXPECT_NEAR(ease.FunctionAndMode(0.25f), 0.15625f, 1e-6f);
    // In two halves: f(0.5) / 2.
    ease.SetEasingMode(EasingMode::EaseInOut);
    EXPECT_NEAR(ease.FunctionAndMode(0.25f), 0.25f, 1e-6f);
}

TEST(CurveEase, PassesOvershootingCurvesThroughUnclamped) {
    // Flat tangents at the keys make the middle key the highest point, so the curve rises to 1.3
    // at 0.6 and then settles to 1.
    CurveEase ease(engine::AnimationCurve{engine::Keyframe{0.0f, 0.0f, 0.0f, 0.0f},
                                          engine::Keyframe{0.6f, 1.3f, 0.0f, 0.0f},
                                          engine::Keyframe{1.0f, 1.0f, 0.0f, 0.0f}});
    EXPECT_NEAR(ease.FunctionAndMode(0.6f), 1.3f, 1e-6f);
    // A quarter of the way from the peak to the end the curve has lost little: 1.3 - 0.3 * 0.15625
    // is about 1.253.
    EXPECT_GT(ease.FunctionAndMode(0.7f), 1.0f);
    ease.SetEasingMode(EasingMode::EaseOut);
    // Mirrored, the overshoot turns into a dip below 0: 1 - f(0.6).
    EXPECT_NEAR(ease.FunctionAndMode(0.4f), 1.0f - 1.3f, 1e-6f);
    // 1 - f(0.4), with f(0.4) = 1.3 (3s^2 - 2s^3) at s = 2/3, that is 1.3 * 20/27.
    EXPECT_NEAR(ease.FunctionAndMode(0.6f), 1.0f - 1.3f * 20.0f / 27.0f, 1e-6f);
}

TEST(CurveEase, EmptyCurveHoldsTheStartAndFieldChangesApply) {
    CurveEase ease;
    EXPECT_EQ(ease.Curve.Length(), 0);
    // A curve without keys evaluates to 0, so a default CurveEase is usable but holds an animation
    // at its start.
    for (float p : {0.0f, 0.5f, 0.99f}) EXPECT_EQ(ease.FunctionAndMode(p), 0.0f) << p;
    ease.Curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 2.0f);
    EXPECT_NEAR(ease.FunctionAndMode(0.25f), 0.5f, 1e-6f);
    // The straight line would give 1 at this point. The added key pulls it down to 0, which shows
    // that the edited curve is read and not an earlier copy.
    ease.Curve.AddKey(engine::Keyframe{0.5f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(ease.FunctionAndMode(0.5f), 0.0f);
}

TEST(EasingFunction, WorksThroughTheBaseAsAnimationsHoldIt) {
    // Held by the base type, so the mode change and the evaluation must both reach the derived
    // shape through it. Assigning another ease then replaces the shape, with no other change for
    // the holder.
    std::shared_ptr<EasingFunctionBase> ease = std::make_shared<QuadraticEase>();
    ease->SetEasingMode(EasingMode::EaseOut);
    EXPECT_EQ(ease->FunctionAndMode(0.5f), 0.75f);
    ease = std::make_shared<Linear>();
    EXPECT_EQ(ease->FunctionAndMode(0.3f), 0.3f);
}

}  // namespace
}  // namespace QuillfernLib::Animations
