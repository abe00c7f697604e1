/*
 * Checks AnimationCurve mostly against values worked out by hand. Between two keys the curve is a
 * cubic Hermite segment, outside them it holds the end values, and the key list stays sorted with
 * no time used twice. A Keyframe is written as time, value, in tangent, out tangent; a segment
 * takes the out tangent of its left key and the in tangent of its right key, as slopes per unit of
 * time. The later tests cover editing the keys, the helpers that build common curves, and times
 * that are not numbers.
 */
#include "engine/math/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace engine {
namespace {

struct CurvePoint {
    float t;
    float expected;
};

// A tolerance of zero asks for exact equality. The trace adds the failing time to the message.
void ExpectCurve(const AnimationCurve& curve, const std::vector<CurvePoint>& points, float tolerance) {
    for (const CurvePoint& point : points) {
        SCOPED_TRACE(::testing::Message() << "t = " << point.t);
        EXPECT_NEAR(curve.Evaluate(point.t), point.expected, tolerance);
    }
}

TEST(AnimationCurve, EmptyCurveIsZeroEverywhere) {
    const AnimationCurve curve;
    EXPECT_EQ(curve.Length(), 0);
    for (float t : {-3.0f, 0.0f, 0.5f, 1.0f, 42.0f}) EXPECT_EQ(curve.Evaluate(t), 0.0f) << t;
}

TEST(AnimationCurve, SingleKeyIsConstantOnBothSides) {
    // The tangents 7 and -3 are there to be ignored: with one key there is no segment to bend and
    // no slope is continued outward.
    const AnimationCurve curve{Keyframe{0.4f, 2.5f, 7.0f, -3.0f}};
    for (float t : {-10.0f, 0.0f, 0.4f, 0.41f, 1.0f, 100.0f}) EXPECT_EQ(curve.Evaluate(t), 2.5f) << t;
}

TEST(AnimationCurve, KeysAreHitExactly) {
    // Compared exactly and with tangents that are not zero, so the result at a key's time may not
    // carry any rounding from the cubic.
    const AnimationCurve curve{Keyframe{0.0f, 0.3f, 0.0f, 5.0f}, Keyframe{0.6f, -1.7f, 2.0f, -4.0f},
                               Keyframe{1.5f, 0.9f, 1.0f, 0.0f}};
    EXPECT_EQ(curve.Evaluate(0.0f), 0.3f);
    EXPECT_EQ(curve.Evaluate(0.6f), -1.7f);
    EXPECT_EQ(curve.Evaluate(1.5f), 0.9f);
}

TEST(AnimationCurve, ZeroTangentsGiveTheSmoothstepShape) {
    // Between (0, 0) and (1, 1) with flat ends the Hermite cubic is 3s^2 - 2s^3.
    const AnimationCurve curve{Keyframe{0.0f, 0.0f, 0.0f, 0.0f}, Keyframe{1.0f, 1.0f, 0.0f, 0.0f}};
    // For s = 0.25: 3/16 - 2/64 = 0.15625. For s = 0.75: 27/16 - 54/64 = 0.84375.
    ExpectCurve(curve, {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}}, 1e-6f);
}

TEST(AnimationCurve, MidpointFollowsTheTangentsScaledByTheSegmentLength) {
    // Segment from (1, 2) to (3, 6), out tangent 4 and in tangent -2 (slopes per second), length 2.
    // At s = 1/2: h00 = h01 = 1/2, h10 = 1/8, h11 = -1/8, so
    // value = 2/2 + 6/2 + (4 * 2)/8 - (-2 * 2)/8 = 1 + 3 + 1 + 0.5 = 5.5.
    // At s = 1/4: h00 = 27/32, h01 = 5/32, h10 = 9/64, h11 = -3/64, so
    // value = 2 * 27/32 + 6 * 5/32 + 8 * 9/64 + 4 * 3/64 = 1.6875 + 0.9375 + 1.125 + 0.1875 = 3.9375.
    const AnimationCurve curve{Keyframe{1.0f, 2.0f, 0.0f, 4.0f}, Keyframe{3.0f, 6.0f, -2.0f, 0.0f}};
    ExpectCurve(curve, {{2.0f, 5.5f}, {1.5f, 3.9375f}}, 1e-5f);
}

TEST(AnimationCurve, OutsideTheKeysItHoldsTheEndValues) {
    // The slopes at both ends are 8, so a curve that ran on along its tangents would miss the held
    // values at once.
    const AnimationCurve curve{Keyframe{0.2f, -1.0f, 0.0f, 8.0f}, Keyframe{0.8f, 3.0f, 8.0f, 0.0f}};
    ExpectCurve(curve,
                {{-5.0f, -1.0f}, {0.0f, -1.0f}, {0.19f, -1.0f}, {0.81f, 3.0f}, {1.0f, 3.0f}, {50.0f, 3.0f}},
                0.0f);
}

TEST(AnimationCurve, EachSegmentUsesItsOwnKeys) {
    // Linear pieces (tangents equal to the chord slopes) make every segment a straight line.
    const AnimationCurve curve{Keyframe{0.0f, 0.0f, 0.0f, 2.0f}, Keyframe{0.5f, 1.0f, 2.0f, -1.0f},
                               Keyframe{1.5f, 0.0f, -1.0f, 0.0f}};
    // The chord slopes are 1 / 0.5 = 2 and -1 / 1 = -1. The middle key has a different tangent on
    // either side, so mixing up the two would bend a line. At t = 0.75 the second segment gives 1
    // - 0.25 = 0.75.
    ExpectCurve(curve, {{0.25f, 0.5f}, {0.5f, 1.0f}, {0.75f, 0.75f}, {1.0f, 0.5f}, {1.25f, 0.25f}}, 1e-6f);
}

TEST(AnimationCurve, TangentsCanCarryItBeyondItsKeyValues) {
    // The curve never clamps in value: steep tangents take a segment above or below both of its keys.
    // Keys (0, 0, out 4) and (1, 1, in -2): at s = 1/2, 1/2 + 4/8 + 2/8 = 1.25; at s = 3/4,
    // h01 = 27/32, h10 = 3/64, h11 = -9/64, so 0.84375 + 4 * 3/64 + 2 * 9/64 = 1.3125.
    const AnimationCurve above{Keyframe{0.0f, 0.0f, 0.0f, 4.0f}, Keyframe{1.0f, 1.0f, -2.0f, 0.0f}};
    ExpectCurve(above, {{0.5f, 1.25f}, {0.75f, 1.3125f}}, 1e-6f);
    // Keys (0, 0, out -4) and (1, 1, in 0): at s = 1/4, h01 = 5/32 and h10 = 9/64, so 0.15625 - 0.5625.
    const AnimationCurve below{Keyframe{0.0f, 0.0f, 0.0f, -4.0f}, Keyframe{1.0f, 1.0f, 0.0f, 0.0f}};
    ExpectCurve(below, {{0.25f, -0.40625f}}, 1e-6f);
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite slope on either side of the segment is enough for a step. The plain Hermite sum
    // would give infinity here, so this needs a case of its own.
    const AnimationCurve out{Keyframe{0.0f, 1.0f, 0.0f, inf}, Keyframe{1.0f, 5.0f, 0.0f, 0.0f}};
    const AnimationCurve in{Keyframe{0.0f, 1.0f, 0.0f, 0.0f}, Keyframe{1.0f, 5.0f, inf, 0.0f}};
    for (const AnimationCurve* curve : {&out, &in}) {
        EXPECT_EQ(curve->Evaluate(0.5f), 1.0f);
        EXPECT_EQ(curve->Evaluate(0.999f), 1.0f);
        // The jump happens exactly at the right key's time, not before it.
        EXPECT_EQ(curve->Evaluate(1.0f), 5.0f);
    }
}

TEST(AnimationCurve, ConstructionSortsKeysAndDropsRepeatedTimes) {
    // Given out of order and with 0.5 twice. The first of the two keys is kept, so 99 is dropped.
    const AnimationCurve curve{Keyframe{1.0f, 10.0f}, Keyframe{0.0f, 0.0f}, Keyframe{0.5f, 5.0f},
                               Keyframe{0.5f, 99.0f}};
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].time, 0.5f);
    EXPECT_EQ(curve[1].value, 5.0f);
    EXPECT_EQ(curve[2].time, 1.0f);
    EXPECT_EQ(curve.Evaluate(0.5f), 5.0f);
}

TEST(AnimationCurve, AddKeyInsertsInTimeOrderAndReturnsTheIndex) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey(1.0f, 1.0f), 0);
    // Goes in front of the key at 1, which moves to index 1. Indexes returned earlier can
    // therefore go stale.
    EXPECT_EQ(curve.AddKey(0.0f, 0.0f), 0);
    EXPECT_EQ(curve.AddKey(Keyframe{0.5f, 2.0f, 0.0f, 0.0f}), 1);
    // The time is taken, so the key is refused with -1 and the old value 2 stays.
    EXPECT_EQ(curve.AddKey(0.5f, 7.0f), -1);
    // A NaN has no place in a sorted order, so it is refused. The infinite time below is refused
    // in the same way.
    EXPECT_EQ(curve.AddKey(std::nanf(""), 7.0f), -1);
    EXPECT_EQ(curve.AddKey(std::numeric_limits<float>::infinity(), 7.0f), -1);
    ASSERT_EQ(curve.Length(), 3);
    EXPECT_EQ(curve.Keys()[1].value, 2.0f);
    // The new middle key turns the segment into two: at its own time the curve gives its value.
    EXPECT_EQ(curve.Evaluate(0.5f), 2.0f);
}

TEST(AnimationCurve, RemoveKeyDropsOnlyValidIndexes) {
    AnimationCurve curve{Keyframe{0.0f, 0.0f}, Keyframe{0.5f, 4.0f}, Keyframe{1.0f, 1.0f}};
    // One below the first index and one past the last: both are ignored without an error.
    curve.RemoveKey(-1);
    curve.RemoveKey(3);
    EXPECT_EQ(curve.Length(), 3);
    curve.RemoveKey(1);
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve[1].time, 1.0f);
    // With the key of value 4 gone, the middle lies halfway between 0 and 1 again.
    EXPECT_NEAR(curve.Evaluate(0.5f), 0.5f, 1e-6f);
}

TEST(AnimationCurve, LinearHelperIsAStraightLineClampedAtItsEnds) {
    const AnimationCurve curve = AnimationCurve::Linear(1.0f, 10.0f, 3.0f, 20.0f);
    ASSERT_EQ(curve.Length(), 2);
    // The slope is (20 - 10) / (3 - 1) = 5 at both ends, so t = 1.5 gives 10 + 0.5 * 5 = 12.5.
    EXPECT_EQ(curve[0].outTangent, 5.0f);
    EXPECT_EQ(curve[1].inTangent, 5.0f);
    ExpectCurve(curve, {{0.0f, 10.0f}, {1.5f, 12.5f}, {2.0f, 15.0f}, {2.9f, 19.5f}, {4.0f, 20.0f}}, 1e-5f);
}

TEST(AnimationCurve, EaseInOutHelperHasFlatEnds) {
    // The segment is 2 long, so t = 0.5 is s = 1/4 and gives 2 + 2 * 0.15625 = 2.3125.
    const AnimationCurve curve = AnimationCurve::EaseInOut(0.0f, 2.0f, 2.0f, 4.0f);
    ASSERT_EQ(curve.Length(), 2);
    EXPECT_EQ(curve[0].outTangent, 0.0f);
    EXPECT_EQ(curve[1].inTangent, 0.0f);
    // 2 + 2 * (3s^2 - 2s^3) at s = 1/4 and 1/2.
    ExpectCurve(curve, {{0.5f, 2.3125f}, {1.0f, 3.0f}, {-1.0f, 2.0f}, {3.0f, 4.0f}}, 1e-6f);
}

TEST(AnimationCurve, ConstantHelperHoldsItsValue) {
    const AnimationCurve curve = AnimationCurve::Constant(0.0f, 1.0f, 0.75f);
    EXPECT_EQ(curve.Length(), 2);
    for (float t : {-1.0f, 0.0f, 0.3f, 0.5f, 1.0f, 2.0f}) EXPECT_EQ(curve.Evaluate(t), 0.75f) << t;
}

TEST(AnimationCurve, HelpersWithOneInstantGiveOneKey) {
    // Start and end time are equal, so a slope would divide by zero. One key remains, with the
    // first value 3; the 9 is lost.
    for (const AnimationCurve& curve : {AnimationCurve::Linear(0.5f, 3.0f, 0.5f, 9.0f),
                                        AnimationCurve::EaseInOut(0.5f, 3.0f, 0.5f, 9.0f)}) {
        ASSERT_EQ(curve.Length(), 1);
        EXPECT_EQ(curve.Evaluate(0.0f), 3.0f);
        EXPECT_EQ(curve.Evaluate(1.0f), 3.0f);
    }
}

TEST(AnimationCurve, NanTimeGivesTheFirstValue) {
    const AnimationCurve curve = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
    // Comparisons with NaN are false, so it cannot be placed among the keys. The result is fixed
    // as the first key's value instead of being NaN.
    EXPECT_EQ(curve.Evaluate(std::nanf("")), 1.0f);
}

}  // namespace
}  // namespace engine
