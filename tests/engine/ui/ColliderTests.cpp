/*
 * Checks BoxCollider as a flat rectangle that follows its object's transform. Hit tests and world
 * bounds are computed from the size, the centre and the transform chain, and are read straight
 * after the setters without stepping the runner. Two further tests cover the list of active
 * colliders, which depends on the enabled flag and on the object's state, and the access to
 * properties by field name. Each test owns a Runner whose scene holds its objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/BoxCollider.h"

using namespace engine;

namespace {

// One hit test: a transform, a centre offset in local units and a point in world units.
struct PointCase {
    const char* name;
    Vector3 position;
    Vector3 eulerDegrees;
    Vector3 scale;
    Vector3 center;
    Vector3 point;
    bool inside;
};

}  // namespace

// Unscaled, the rectangle reaches 1 to each side and 0.5 up and down. A scale of 10 makes that 10
// and 5, so (9.5, 4.5) is inside. A quarter turn about z swaps the reaches, so (0.4, 0.9) is in
// and (0.9, 0.4) is out. A z scale of 0 makes the full 3D matrix impossible to invert, yet the
// point must still hit. Turned 90 degrees about y, the rectangle has no width left in the xy
// plane, so even its own centre misses.
TEST(BoxCollider, ContainsPointFollowsTheTransform) {
    // A 2 x 1 rectangle (local units) under the given transform.
    const PointCase cases[] = {
        {"inside, plain", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0.9f, 0.4f, 0}, true},
        {"edge counts as inside", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1.0f, 0.5f, 0}, true},
        {"just outside", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {1.01f, 0.0f, 0}, false},
        {"moved", {10, 5, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {10.5f, 5.2f, 0}, true},
        {"centre offset", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {3, 0, 0}, {3.9f, 0, 0}, true},
        {"centre offset leaves the origin out", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {3, 0, 0}, {0, 0, 0}, false},
        {"scaled", {0, 0, 0}, {0, 0, 0}, {10, 10, 1}, {0, 0, 0}, {9.5f, 4.5f, 0}, true},
        {"rotated a quarter: long side upright",
         {0, 0, 0},
         {0, 0, 90},
         {1, 1, 1},
         {0, 0, 0},
         {0.4f, 0.9f, 0},
         true},
        {"rotated a quarter: old long side out",
         {0, 0, 0},
         {0, 0, 90},
         {1, 1, 1},
         {0, 0, 0},
         {0.9f, 0.4f, 0},
         false},
        {"z of the point does not matter",
         {0, 0, 7},
         {0, 0, 0},
         {1, 1, 1},
         {0, 0, 0},
         {0.5f, 0.0f, -100},
         true},
        {"flattened z scale still hits",
         {0, 0, 0},
         {0, 0, 0},
         {0.8f, 0.8f, 0},
         {0, 0, 0},
         {0.7f, 0.3f, 0},
         true},
        {"mirrored about y still hits", {0, 0, 0}, {0, 180, 0}, {1, 1, 1}, {0, 0, 0}, {-0.9f, 0.4f, 0}, true},
        {"seen edge-on never hits", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}, false},
    };
    Runner runner;
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& o = runner.GetScene().CreateRoot("C");
        o.GetTransform().SetLocalPosition(c.position);
        o.GetTransform().SetLocalEulerAngles(c.eulerDegrees);
        o.GetTransform().SetLocalScale(c.scale);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize({2, 1, 0});
        box.SetCenter(c.center);
        EXPECT_EQ(box.ContainsPoint(c.point), c.inside);
    }
}

// The parent's scale of 2 acts on the child's position as well as its size: 5 becomes x 10. The
// quarter turn makes the 4 x 2 box 2 wide and 4 high, doubled to 4 and 8, hence 2 to each side of
// 10 and 4 up and down.
TEST(BoxCollider, WorldBoundsCoverTheRotatedAndScaledRectangle) {
    Runner runner;
    SceneObject& parent = runner.GetScene().CreateRoot("P");
    parent.GetTransform().SetLocalScale({2, 2, 1});
    SceneObject& o = SceneObject::Create("C", &parent);
    o.GetTransform().SetLocalPosition({5, 0, 0});
    o.GetTransform().SetLocalEulerAngles({0, 0, 90});
    auto& box = o.AddComponent<BoxCollider>();
    box.SetSize({4, 2, 0});
    const auto b = box.WorldBounds();
    EXPECT_NEAR(b.min.x, 10 - 2, 1e-4);
    EXPECT_NEAR(b.max.x, 10 + 2, 1e-4);
    EXPECT_NEAR(b.min.y, -4, 1e-4);
    EXPECT_NEAR(b.max.y, 4, 1e-4);
    EXPECT_NEAR(b.Center().x, 10, 1e-4);
}

// The list follows each change at once, without a step. A collider on a detached object stays out
// although it is enabled.
TEST(BoxCollider, ActiveListsOnlyEnabledCollidersOnActiveObjects) {
    Runner runner;
    SceneObject& a = runner.GetScene().CreateRoot("A");
    auto& ca = a.AddComponent<BoxCollider>();
    SceneObject& b = runner.GetScene().CreateRoot("B");
    auto& cb = b.AddComponent<BoxCollider>();
    auto detached = SceneObject::CreateDetached("D");
    detached->AddComponent<BoxCollider>();
    EXPECT_EQ(BoxCollider::Active(), (std::vector<BoxCollider*>{&ca, &cb}));
    ca.SetEnabled(false);
    EXPECT_EQ(BoxCollider::Active(), (std::vector<BoxCollider*>{&cb}));
    b.SetActive(false);
    EXPECT_TRUE(BoxCollider::Active().empty());
    ca.SetEnabled(true);
    EXPECT_EQ(BoxCollider::Active(), (std::vector<BoxCollider*>{&ca}));
    // Disabling and enabling again did not give the first collider a later index.
    EXPECT_LT(ca.CreationIndex(), cb.CreationIndex());
}

// Values written through a field pointer must reach the component, and values set on the component
// must show in the field's JSON.
TEST(BoxCollider, FieldsReadAndWriteSizeCentreAndEnabled) {
    Runner runner;
    auto& box = runner.GetScene().CreateRoot("A").AddComponent<BoxCollider>();
    box.SetSize({100, 50, 0});
    EXPECT_EQ(FieldJsonText(box, "Size").value(), FieldToJson(Vector3(100, 50, 0)));
    *FieldPointer<Vector3>(box, "Center") = Vector3(1, 2, 0);
    EXPECT_EQ(box.Center(), Vector3(1, 2, 0));
    EXPECT_EQ(FieldJsonText(box, "Enabled").value(), "true");
    // Enabled is reached through a ComponentEnabledField with a Set call, not through a plain bool
    // pointer.
    FieldPointer<ComponentEnabledField>(box, "Enabled")->Set(false);
    EXPECT_FALSE(box.Enabled());
    EXPECT_EQ(FieldJsonText(box, "Enabled").value(), "false");
}
