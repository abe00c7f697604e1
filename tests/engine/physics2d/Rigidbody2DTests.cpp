/*
 * Drives Rigidbody2D through a Runner in steps of 0.02 s and compares the outcome with closed-form
 * mechanics. The tests build a scene, set the body's fields, step the runner and read position and
 * velocity back through the component reference, so the runner has to outlive that reference. They
 * cover gravity, drag, forces, kinematic motion, frozen axes, disabled bodies, scaled parents and
 * access to fields by name.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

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

// Equal to the runner's fixed step, so Step(kStep) advances the physics exactly once and 50 calls
// make one second.
constexpr float kStep = 0.02f;

// The component reference is taken before the object moves into the scene and is used long after,
// since the move hands over ownership and leaves the component where it is.
Rigidbody2D& AddBody(Runner& runner, const char* name, Vector3 at = Vector3{0.0f}) {
    auto o = SceneObject::CreateDetached(name);
    o->GetTransform().SetLocalPosition(at);
    auto& body = o->AddComponent<Rigidbody2D>();
    runner.GetScene().AddRoot(std::move(o));
    return body;
}

}  // namespace

TEST(Rigidbody2D, FallsUnderScaledGravity) {
    Runner runner;
    auto& plain = AddBody(runner, "Plain");
    auto& light = AddBody(runner, "Light", {1.0f, 0.0f, 0.0f});
    light.GravityScale = 0.25f;
    // Velocity is updated before position, so n steps fall g dt^2 n(n+1)/2: 9.81 * 0.0004 * 1275 =
    // 5.003 against the ideal 4.905. That 2 % excess is why the tolerance is 3 %.
    for (int i = 0; i < 50; ++i) runner.Step(kStep);
    // About g t^2 / 2 after one second; the step adds half a step's worth (first-order integration).
    EXPECT_NEAR(plain.Position().y, -0.5f * 9.81f, 0.03f * 4.905f);
    EXPECT_NEAR(plain.Velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(light.Position().y, 0.25f * plain.Position().y, 1e-4f);
    EXPECT_FLOAT_EQ(light.Position().x, 1.0f);
}

TEST(Rigidbody2D, LinearDragSlowsItDown) {
    Runner runner;
    auto& body = AddBody(runner, "Puck");
    body.GravityScale = 0.0f;
    body.LinearDrag = 2.0f;
    body.Velocity = {1.0f, 0.0f};
    // 1.04^-50 is 0.141 where e^-2 is 0.135, about 4 % high and just inside the tolerance.
    for (int i = 0; i < 50; ++i) runner.Step(kStep);
    // 1 / (1 + drag dt) per step: within 5 % of e^-2 after one second at this step.
    EXPECT_NEAR(body.Velocity.x, std::exp(-2.0f), 0.05f * std::exp(-2.0f));
    // Travelled about (1 - e^-2) / 2.
    EXPECT_NEAR(body.Position().x, (1.0f - std::exp(-2.0f)) / 2.0f, 0.02f);
}

TEST(Rigidbody2D, ForceActsForOneStepByMass) {
    Runner runner;
    auto& body = AddBody(runner, "Box");
    body.GravityScale = 0.0f;
    body.Mass = 4.0f;
    runner.Step(kStep);
    body.AddForce({8.0f, 0.0f});
    runner.Step(kStep);
    // 8 / 4 gives an acceleration of 2, so one step adds 0.04. The next step must add nothing,
    // which shows that the accumulated force is cleared once used.
    EXPECT_NEAR(body.Velocity.x, 2.0f * kStep, 1e-6f);
    runner.Step(kStep);
    EXPECT_NEAR(body.Velocity.x, 2.0f * kStep, 1e-6f);
}

TEST(Rigidbody2D, WorldStepsOncePerFixedStepHoweverManyPhysicsComponents) {
    Runner runner;
    auto& a = AddBody(runner, "A");
    auto& b = AddBody(runner, "B", {1.0f, 0.0f, 0.0f});
    auto& anchor = AddBody(runner, "Anchor", {2.0f, 0.0f, 0.0f});
    anchor.SetKinematic(true);
    auto& other = AddBody(runner, "Other", {3.0f, 0.0f, 0.0f});
    other.SetKinematic(true);
    // A joint between two kinematic bodies acts on nothing but still takes part in the fixed step.
    auto& joint = anchor.GetSceneObject().AddComponent<SpringJoint2D>();
    joint.ConnectedBody = &other;
    // If every body or joint advanced the world itself, the velocity here would be a multiple of
    // 9.81 * 0.02 = 0.196.
    runner.Step(kStep);
    EXPECT_NEAR(a.Velocity.y, -9.81f * kStep, 1e-6f);
    EXPECT_NEAR(b.Velocity.y, -9.81f * kStep, 1e-6f);
    runner.Step(0.1f);  // five fixed steps in one frame
    EXPECT_NEAR(a.Velocity.y, -9.81f * 6 * kStep, 1e-5f);
}

TEST(Rigidbody2D, KinematicBodyIgnoresGravityAndSpringsButFollowsMovePosition) {
    Runner runner;
    auto& body = AddBody(runner, "Row", {0.5f, 0.25f, 3.0f});
    body.SetKinematic(true);
    auto& hook = AddBody(runner, "Hook");
    hook.SetBodyType(RigidbodyType2D::Static);
    auto& spring = hook.GetSceneObject().AddComponent<SpringJoint2D>();
    spring.ConnectedBody = &body;
    spring.Frequency = 5.0f;
    for (int i = 0; i < 10; ++i) runner.Step(kStep);
    EXPECT_EQ(body.Position(), Vector2(0.5f, 0.25f));

    body.MovePosition({1.0f, 0.0f});
    // MovePosition only records a target, and the step applies it. The move leaves z at 3 and does
    // not show up as velocity.
    EXPECT_EQ(body.Position(), Vector2(0.5f, 0.25f)) << "moves on the next step";
    runner.Step(kStep);
    EXPECT_EQ(body.Position(), Vector2(1.0f, 0.0f));
    EXPECT_FLOAT_EQ(body.GetTransform().Position().z, 3.0f);
    EXPECT_EQ(body.Velocity, Vector2(0.0f));

    body.Velocity = {0.5f, 0.0f};
    runner.Step(kStep);
    EXPECT_NEAR(body.Position().x, 1.0f + 0.5f * kStep, 1e-6f)
        << "a kinematic body keeps a velocity it is given";
}

TEST(Rigidbody2D, FrozenAxisDoesNotMove) {
    Runner runner;
    auto& body = AddBody(runner, "Rail");
    // Gravity stays on, so y would drop if the freeze failed, while x still covers 10 * 0.02 =
    // 0.2.
    body.FreezePositionY = true;
    body.Velocity = {1.0f, 0.0f};
    for (int i = 0; i < 10; ++i) runner.Step(kStep);
    EXPECT_FLOAT_EQ(body.Position().y, 0.0f);
    EXPECT_NEAR(body.Position().x, 10 * kStep, 1e-5f);
}

TEST(Rigidbody2D, DisabledBodyIsLeftAlone) {
    Runner runner;
    auto& body = AddBody(runner, "Sleeper");
    body.SetEnabled(false);
    for (int i = 0; i < 10; ++i) runner.Step(kStep);
    EXPECT_EQ(body.Position(), Vector2(0.0f));
    EXPECT_EQ(body.Velocity, Vector2(0.0f));
}

TEST(Rigidbody2D, UnderAScaledParentItMovesInWorldUnits) {
    Runner runner;
    auto root = SceneObject::CreateDetached("UI Root");
    root->GetTransform().SetLocalScale({2.0f / 1200.0f, 2.0f / 1200.0f, 1.0f});
    auto child = SceneObject::CreateDetached("Row");
    auto& body = child->AddComponent<Rigidbody2D>();
    body.GravityScale = 0.0f;
    body.Velocity = {0.1f, 0.0f};
    SceneObject& row = root->AddChild(std::move(child));
    runner.GetScene().AddRoot(std::move(root));
    for (int i = 0; i < 50; ++i) runner.Step(kStep);
    EXPECT_NEAR(body.Position().x, 0.1f, 1e-5f);
    // World distance divided by the parent's scale gives the local one: 0.1 / (2 / 1200) = 60.
    EXPECT_NEAR(row.GetTransform().LocalPosition().x, 60.0f, 1e-2f);
}

TEST(Rigidbody2D, FieldsShowVelocityAndBodyType) {
    Runner runner;
    auto& body = AddBody(runner, "Row");
    body.Velocity = {1.5f, -2.0f};
    body.SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_EQ(FieldJsonText(body, "Velocity"), std::optional<std::string>("[1.5,-2]"));
    EXPECT_EQ(FieldJsonText(body, "BodyType"), std::optional<std::string>("0"));
    // The pointer leads to the live field, so writing zero through it turns gravity off for the
    // next step. Otherwise y velocity would become -2.196.
    auto* scale = FieldPointer<float>(body, "GravityScale");
    ASSERT_NE(scale, nullptr);
    *scale = 0.0f;
    runner.Step(kStep);
    EXPECT_FLOAT_EQ(body.Velocity.y, -2.0f);
}
