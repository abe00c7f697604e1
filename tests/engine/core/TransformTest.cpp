/*
 * Checks how local placement combines into world placement and back, what a change of parent
 * keeps, and the conversion between Euler angles and quaternions. Comparisons allow a small
 * tolerance for float rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

using namespace engine;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transform, WorldPositionComposesParentScaleRotationAndOffset) {
    Runner runner;
    SceneObject& parent = runner.GetScene().CreateRoot("P");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalEulerAngles({0, 0, 90});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    SceneObject& child = SceneObject::Create("C", &parent);
    child.GetTransform().SetLocalPosition({1, 0, 0});
    // The child's (1, 0, 0) is scaled to (2, 0, 0), turned by 90 degrees about z to (0, 2, 0),
    // then moved to (10, 2, 0).
    ExpectNear(child.GetTransform().Position(), {10, 2, 0});
    ExpectNear(child.GetTransform().InverseTransformPoint({10, 2, 0}), {0, 0, 0});
    // This point lies 2 above the child in world y; undoing the turn puts that on x, and undoing
    // the scale makes it 1.
    ExpectNear(child.GetTransform().InverseTransformPoint({10, 4, 0}), {1, 0, 0});
    ExpectNear(parent.GetTransform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});
    EXPECT_NEAR(child.GetTransform().EulerAngles().z, 90.0f, 1e-3f);
}

TEST(Transform, SetParentKeepsWorldPlacementWhenAsked) {
    Runner runner;
    SceneObject& a = runner.GetScene().CreateRoot("A");
    a.GetTransform().SetLocalPosition({3, 4, 0});
    a.GetTransform().SetLocalScale({2, 2, 2});
    SceneObject& b = runner.GetScene().CreateRoot("B");
    b.GetTransform().SetLocalPosition({1, 1, 0});

    b.SetParent(&a, true);
    // To stay in place under A, B's local position must become ((1 - 3) / 2, (1 - 4) / 2, 0) =
    // (-1, -1.5, 0).
    ExpectNear(b.GetTransform().Position(), {1, 1, 0});
    ExpectNear(b.GetTransform().LossyScale(), {1, 1, 1});

    b.SetParent(nullptr, false);
    ExpectNear(b.GetTransform().LocalPosition(), b.GetTransform().Position());
}

TEST(Transform, EulerAnglesRoundTripInDegrees) {
    // One rotation has several sets of Euler angles, so the cases must be in the form the
    // conversion returns: 270 must not come back as -90.
    const Vector3 cases[] = {{0, 0, 0}, {0, 0, 45}, {0, 0, 270}, {30, 0, 0}, {0, 60, 0}, {10, 20, 30}};
    for (const auto& e : cases) {
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
        ExpectNear(EulerFromQuaternion(QuaternionFromEuler(e)), e);
    }
}
