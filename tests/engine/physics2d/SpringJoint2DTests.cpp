/*
 * Checks SpringJoint2D against the analytic damped oscillator. SpringRig records a body's x after
 * each fixed step, Displacements turns the record into signed offsets from the rest length, and
 * ZeroCrossings and PositivePeaks extract period and decay from those offsets. The remaining tests
 * look at end states: settling, stiff and rigid springs, two free bodies, a disabled spring, and a
 * dragged row that springs back. All timing assumes one recorded sample per kStep.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "engine/core/FieldTable.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"

using namespace engine;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStep = 0.02f;

// A body on a spring hung from a fixed hook at the origin, moving along x without gravity.
struct SpringRig {
    // Owns the scene, and with it the components that the two pointers below refer to, so they are
    // valid only as long as the rig.
    Runner runner;
    Rigidbody2D* bob = nullptr;
    SpringJoint2D* spring = nullptr;

    // The hook gets no Rigidbody2D, which makes the joint's own end a fixed point at the origin.
    // Everything is configured before the objects enter the scene, so the first step already sees
    // the final settings. The z of 0.5 is there to show that the physics leaves depth alone.
    SpringRig(float frequency, float dampingRatio, float mass, float distance, float startX) {
        auto hook = SceneObject::CreateDetached("Hook");
        auto bobObject = SceneObject::CreateDetached("Bob");
        bobObject->GetTransform().SetLocalPosition({startX, 0.0f, 0.5f});
        bob = &bobObject->AddComponent<Rigidbody2D>();
        bob->Mass = mass;
        bob->GravityScale = 0.0f;
        spring = &hook->AddComponent<SpringJoint2D>();
        spring->ConnectedBody = bob;
        spring->Distance = distance;
        spring->Frequency = frequency;
        spring->DampingRatio = dampingRatio;
        runner.GetScene().AddRoot(std::move(hook));
        runner.GetScene().AddRoot(std::move(bobObject));
    }

    // The body's x after each fixed step (one frame of exactly one fixed step each).
    std::vector<float> Record(float seconds) {
        std::vector<float> xs;
        // Rounded rather than truncated, because a float quotient just below a whole number would
        // lose a step. Repeated calls carry on from the current state, as the runner is kept.
        const int steps = static_cast<int>(std::lround(seconds / kStep));
        for (int i = 0; i < steps; ++i) {
            runner.Step(kStep);
            xs.push_back(bob->Position().x);
        }
        return xs;
    }
};

// Times (seconds after the start) at which the displacement crosses zero, interpolated.
std::vector<float> ZeroCrossings(const std::vector<float>& d) {
    std::vector<float> out;
    for (std::size_t i = 1; i < d.size(); ++i) {
        // Zero counts as not positive, so a sample exactly at zero yields one crossing and not
        // two. The signs differ here, so the two values differ and the division below cannot be by
        // zero.
        if ((d[i - 1] > 0.0f) != (d[i] > 0.0f)) {
            const float f = d[i - 1] / (d[i - 1] - d[i]);
            // Sample i is taken after i + 1 steps, so sample i - 1 lies at time i * kStep. With
            // d[0] = 0.03 and d[1] = -0.01, f is 0.75 and the crossing is at 1.75 * 0.02 = 0.035
            // s.
            out.push_back((static_cast<float>(i) + f) * kStep);
        }
    }
    return out;
}

// Heights of the positive peaks, refined by a parabola through the three samples around each.
std::vector<float> PositivePeaks(const std::vector<float>& d) {
    std::vector<float> out;
    for (std::size_t i = 1; i + 1 < d.size(); ++i) {
        // The unequal comparisons make a flat top of two samples count once, at its second sample.
        // The first and last samples lack a neighbour and are never peaks, so the swing's starting
        // point is not among the results.
        if (d[i] > 0.0f && d[i] >= d[i - 1] && d[i] > d[i + 1]) {
            const float a = d[i - 1], b = d[i], c = d[i + 1];
            const float denom = a - 2.0f * b + c;
            const float offset = denom != 0.0f ? 0.5f * (a - c) / denom : 0.0f;
            // Vertex height of the parabola. For samples 1, 3, 2 the denominator is -3, the offset
            // 1/6 of a sample and the height 3 + 0.25 / 6 = 3.042.
            out.push_back(b - 0.25f * (a - c) * offset);
        }
    }
    return out;
}

std::vector<float> Displacements(const std::vector<float>& xs, float rest) {
    std::vector<float> d;
    for (float x : xs) d.push_back(x - rest);
    return d;
}

}  // namespace

TEST(SpringJoint2D, OscillatesWithItsFrequencyAndDecaysWithItsDampingRatio) {
    struct Case {
        float frequency;
        float damping;
        float mass;
    };
    // Damping ratios stay below 1, since the damped period needs the square root of 1 - zeta^2.
    // The masses vary although the formulas leave them out, so any dependence on mass shows up as
    // a wrong period or decay.
    const Case cases[] = {{1.0f, 0.0f, 1.0f}, {2.0f, 0.1f, 3.0f}, {1.5f, 0.3f, 0.5f}, {0.5f, 0.05f, 10.0f}};
    const float rest = 0.5f, amplitude = 0.25f;
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "f " << k.frequency << " zeta " << k.damping << " m " << k.mass);
        SpringRig rig(k.frequency, k.damping, k.mass, rest, rest + amplitude);
        const float periods = 4.0f;
        // Four undamped periods plus a margin, because damping stretches the period: at 1.5 Hz and
        // 0.3 it is 0.699 s instead of 0.667 s.
        const auto d = Displacements(rig.Record(periods / k.frequency + 0.1f), rest);

        // Half a damped period between crossings of the rest length.
        const float expectedPeriod = 1.0f / (k.frequency * std::sqrt(1.0f - k.damping * k.damping));
        const auto crossings = ZeroCrossings(d);
        ASSERT_GE(crossings.size(), 6u);
        // n crossings span n - 1 half periods, hence the factor 2 and the division by size - 1.
        const float measuredPeriod =
            2.0f * (crossings.back() - crossings.front()) / static_cast<float>(crossings.size() - 1);
        EXPECT_NEAR(measuredPeriod, expectedPeriod, 0.005f * expectedPeriod);

        // Each period keeps exp(-2 pi zeta / sqrt(1 - zeta^2)) of the swing.
        const auto peaks = PositivePeaks(d);
        ASSERT_GE(peaks.size(), 2u);
        const float expectedRatio =
            std::exp(-2.0f * kPi * k.damping / std::sqrt(1.0f - k.damping * k.damping));
        // For a ratio of 0.3 each peak is about 0.139 of the one before. The absolute 0.001 in the
        // tolerance matters once the expected ratio is small.
        for (std::size_t i = 1; i < peaks.size(); ++i) {
            EXPECT_NEAR(peaks[i] / peaks[i - 1], expectedRatio, 0.01f * expectedRatio + 0.001f)
                << "peak " << i;
        }
        if (k.damping == 0.0f) {
            EXPECT_NEAR(peaks.back(), amplitude, 0.01f * amplitude) << "no damping: the swing is kept";
        }
    }
}

TEST(SpringJoint2D, DampedSpringSettlesAtItsRestLength) {
    struct Case {
        float frequency;
        float damping;
    };
    const Case cases[] = {{2.0f, 0.1f}, {1.0f, 0.5f}, {3.0f, 1.0f}, {1.0f, 2.0f}};
    for (const auto& k : cases) {
        SCOPED_TRACE(::testing::Message() << "f " << k.frequency << " zeta " << k.damping);
        SpringRig rig(k.frequency, k.damping, 1.0f, 0.3f, 0.5f);
        // The 2 Hz case with ratio 0.1 fades slowest, at 0.1 * 4 pi = 1.26 per second, and ten
        // seconds still shrink its swing to a few millionths.
        rig.Record(10.0f);
        EXPECT_NEAR(rig.bob->Position().x, 0.3f, 1e-4f);
        EXPECT_NEAR(rig.bob->Velocity.x, 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(rig.bob->GetTransform().Position().z, 0.5f) << "z is left alone";
    }
}

TEST(SpringJoint2D, CriticalAndHeavierDampingReturnWithoutOvershoot) {
    // With a rest length of zero at the origin, an overshoot is simply a negative x.
    const float rest = 0.0f, amplitude = 0.5f;
    SpringRig critical(2.0f, 1.0f, 1.0f, rest, amplitude);
    SpringRig heavy(2.0f, 3.0f, 1.0f, rest, amplitude);
    const auto c = critical.Record(1.0f);
    const auto h = heavy.Record(1.0f);
    for (std::size_t i = 0; i < c.size(); ++i) {
        ASSERT_GE(c[i], -1e-4f * amplitude) << "critical overshoots at step " << i;
        ASSERT_GE(h[i], -1e-4f * amplitude) << "overdamped overshoots at step " << i;
    }
    // Critical: (1 + w t) e^(-w t) of the start after t; below 1 % after 0.6 s at 2 Hz.
    EXPECT_LT(c[29], 0.01f * amplitude);
    // Index 29 is the 30th step, at 0.6 s. A ratio of 3 still leaves about 28 % of the start
    // there, against 0.5 % at critical damping.
    EXPECT_GT(h[29], c[29] * 10.0f) << "heavier damping creeps back more slowly";
}

TEST(SpringJoint2D, StiffSpringStaysStableAtTheFixedStep) {
    // At 120 Hz a whole period lasts 8.3 ms, less than half a step. A semi-implicit Euler spring
    // diverges once w dt exceeds 2, and here it is 3.8 and 15, so the joint needs an integration
    // that stays bounded at large steps.
    for (float frequency : {30.0f, 120.0f}) {
        SCOPED_TRACE(frequency);
        SpringRig rig(frequency, 0.05f, 1.0f, 0.0f, 0.2f);
        const auto xs = rig.Record(3.0f);
        for (float x : xs) ASSERT_LE(std::abs(x), 0.2f * 1.01f);
        EXPECT_LT(std::abs(xs.back()), 1e-3f);
    }
}

TEST(SpringJoint2D, ZeroFrequencyHoldsThePointsAtTheDistance) {
    SpringRig rig(0.0f, 0.0f, 1.0f, 0.4f, 1.0f);
    // A single step has to bring the body all the way from 1.0 to 0.4: frequency zero means a
    // rigid link, not a spring without force.
    rig.Record(kStep);
    EXPECT_NEAR(rig.bob->Position().x, 0.4f, 1e-5f);
    rig.Record(0.5f);
    EXPECT_NEAR(rig.bob->Position().x, 0.4f, 1e-5f);
}

TEST(SpringJoint2D, SpringOfNoLengthPullsAlongBothAxes) {
    SpringRig rig(1.0f, 1.0f, 1.0f, 0.0f, 0.3f);
    // Moves the body off the x axis before the first step, 0.5 from the hook, so the pull has to
    // act along the diagonal.
    rig.bob->SetPosition({0.3f, -0.4f});
    rig.Record(5.0f);
    EXPECT_NEAR(rig.bob->Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rig.bob->Position().y, 0.0f, 1e-4f);
}

TEST(SpringJoint2D, TwoBodiesSwingAboutTheirCentreOfMassAtTheSetFrequency) {
    Runner runner;
    auto a = SceneObject::CreateDetached("A");
    auto b = SceneObject::CreateDetached("B");
    a->GetTransform().SetLocalPosition({-0.6f, 0.0f, 0.0f});
    b->GetTransform().SetLocalPosition({0.6f, 0.0f, 0.0f});
    auto& bodyA = a->AddComponent<Rigidbody2D>();
    auto& bodyB = b->AddComponent<Rigidbody2D>();
    bodyA.Mass = 1.0f;
    bodyB.Mass = 3.0f;
    bodyA.GravityScale = bodyB.GravityScale = 0.0f;
    auto& spring = a->AddComponent<SpringJoint2D>();
    spring.ConnectedBody = &bodyB;
    spring.Distance = 1.0f;
    spring.Frequency = 1.0f;
    runner.GetScene().AddRoot(std::move(a));
    runner.GetScene().AddRoot(std::move(b));

    // The centre of mass sits at 1.2 / 4 = 0.3. The joint pushes both bodies equally and
    // oppositely, so this point must stay put while the spring, 0.2 too long at the start, swings.
    const float centre = (1.0f * -0.6f + 3.0f * 0.6f) / 4.0f;
    std::vector<float> stretch;
    for (int i = 0; i < 250; ++i) {
        runner.Step(kStep);
        const float xa = bodyA.Position().x, xb = bodyB.Position().x;
        ASSERT_NEAR((1.0f * xa + 3.0f * xb) / 4.0f, centre, 1e-5f);
        stretch.push_back(xb - xa - 1.0f);
    }
    const auto crossings = ZeroCrossings(stretch);
    ASSERT_GE(crossings.size(), 6u);
    const float period =
        2.0f * (crossings.back() - crossings.front()) / static_cast<float>(crossings.size() - 1);
    EXPECT_NEAR(period, 1.0f, 0.005f) << "the frequency does not depend on the masses";
}

TEST(SpringJoint2D, DisabledSpringExertsNothing) {
    SpringRig rig(2.0f, 0.0f, 1.0f, 0.0f, 0.5f);
    rig.spring->SetEnabled(false);
    rig.bob->Velocity = {0.1f, 0.0f};
    rig.Record(1.0f);
    // Free flight at 0.1 for one second takes the body from 0.5 to 0.6. Once enabled, a single
    // step must already slow it, as the spring pulls towards the origin.
    EXPECT_NEAR(rig.bob->Position().x, 0.6f, 1e-4f);
    rig.spring->SetEnabled(true);
    rig.Record(0.02f);
    EXPECT_LT(rig.bob->Velocity.x, 0.1f);
}

TEST(SpringJoint2D, AutoConfiguredDistanceIsTheStartingDistance) {
    SpringRig rig(2.0f, 0.0f, 1.0f, 0.0f, 0.7f);
    // Set before the first step, when the distance is measured. The configured 0 is replaced by
    // 0.7, so the spring starts relaxed and the body stays; with 0 kept it would swing through the
    // hook.
    rig.spring->AutoConfigureDistance = true;
    rig.Record(1.0f);
    EXPECT_NEAR(rig.spring->Distance, 0.7f, 1e-6f);
    EXPECT_NEAR(rig.bob->Position().x, 0.7f, 1e-5f);
}

// The scrolling strip's end spring: the row is held kinematic while dragged past its end, then let go.
TEST(SpringJoint2D, RowDraggedPastItsEndSpringsBackOnceDynamic) {
    // The strip and the spring are siblings under one manager, and the item is a child of the
    // strip. The spring moves the row, but it is the item's position that has to end up at the
    // spring.
    Runner runner;
    auto manager = SceneObject::CreateDetached("Strip manager");
    auto strip = SceneObject::CreateDetached("Strip");
    auto item = SceneObject::CreateDetached("Item 0");
    item->GetTransform().SetLocalPosition({0.25f, 0.0f, 0.0f});
    auto& row = strip->AddComponent<Rigidbody2D>();
    row.GravityScale = 0.0f;
    row.FreezePositionY = true;
    row.SetKinematic(true);
    auto leftSpring = SceneObject::CreateDetached("LeftSpring");
    leftSpring->GetTransform().SetLocalPosition({-0.5f, 0.0f, 0.0f});
    auto& end = leftSpring->AddComponent<Rigidbody2D>();
    end.SetBodyType(RigidbodyType2D::Static);
    auto& spring = leftSpring->AddComponent<SpringJoint2D>();
    spring.ConnectedBody = &row;
    spring.Frequency = 2.0f;
    spring.DampingRatio = 0.7f;
    spring.SetEnabled(false);
    // AddChild returns a reference that outlives the moved pointer, which is how the test reaches
    // the objects later.
    SceneObject& itemRef = strip->AddChild(std::move(item));
    SceneObject& stripRef = manager->AddChild(std::move(strip));
    manager->AddChild(std::move(leftSpring));
    runner.GetScene().AddRoot(std::move(manager));

    // Dragged by hand: the physics leaves a kinematic row where the finger puts it.
    for (int i = 0; i < 20; ++i) {
        const Vector3 p = stripRef.GetTransform().LocalPosition();
        stripRef.GetTransform().SetLocalPosition(p + Vector3{0.02f, 0.0f, 0.0f});
        runner.Step(kStep);
    }
    EXPECT_NEAR(stripRef.GetTransform().LocalPosition().x, 0.4f, 1e-5f);

    // Released past the end: the spring catches the first item and the row turns dynamic.
    spring.ConnectedAnchor = Vector2{itemRef.GetTransform().LocalPosition()};
    spring.SetEnabled(true);
    row.SetKinematic(false);
    for (int i = 0; i < 250; ++i) runner.Step(kStep);
    EXPECT_NEAR(itemRef.GetTransform().Position().x, -0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(stripRef.GetTransform().Position().y, 0.0f);
    EXPECT_FLOAT_EQ(end.Position().x, -0.5f) << "a static body does not move";

    // Taken again: kinematic stops it at once.
    row.Velocity = {1.0f, 0.0f};
    // The switch itself clears the velocity. Without that the row would drift on, since a
    // kinematic body keeps moving at whatever velocity it holds.
    row.SetKinematic(true);
    EXPECT_EQ(row.Velocity, Vector2(0.0f));
}
