/*
 * Checks how a Camera maps screen pixels to world points and back, and how main and ForLayer
 * choose among several cameras. The conversions come from a table whose rows name two points that
 * must map onto each other, so a row tests both directions. Cameras are looked up in the scene of
 * the Runner that a test creates for itself. The screen size is static state, which the fixture
 * resets after a case.
 */
#include <gtest/gtest.h>

#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

using engine::Camera;
using engine::Vector3;

namespace {

struct ConversionCase {
    const char* what;
    int screenW, screenH;
    Vector3 cameraPosition;
    float cameraAngle;  // degrees about z
    // Half the height of the view in world units.
    float size;
    // Here z is the depth in front of the camera: 10 seen from z = -10 is world z 0.
    Vector3 screen;
    Vector3 world;
};

class CameraConversion : public ::testing::TestWithParam<ConversionCase> {
  protected:
    void TearDown() override { engine::Screen::ResetForTests(); }
};

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_P(CameraConversion, ScreenAndWorldPointsMatchBothWays) {
    const ConversionCase& c = GetParam();
    engine::Screen::SetSize(c.screenW, c.screenH);
    engine::Runner runner;
    auto object = engine::SceneObject::CreateDetached("Camera");
    auto& camera = object->AddComponent<Camera>();
    camera.SetOrthographicSize(c.size);
    object->GetTransform().SetLocalPosition(c.cameraPosition);
    object->GetTransform().SetLocalEulerAngles({0, 0, c.cameraAngle});
    // The camera reference stays in use after the move, since only the ownership of the object
    // passes to the scene.
    runner.GetScene().AddRoot(std::move(object));

    ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world);
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
}

// A world unit takes screenH / (2 * size) pixels, counted from the screen's centre. At 1920 x 1200
// and size 1 that is 600, so the right edge lies at 960 / 600 = 1.6; size 2 doubles it to 3.2. The
// 90 degree turn carries the right edge from (1, 0) to (0, 1).
INSTANTIATE_TEST_SUITE_P(
    Points, CameraConversion,
    ::testing::Values(
        ConversionCase{"centre", 1920, 1200, {0, 0, 0}, 0, 1, {960, 600, 0}, {0, 0, 0}},
        ConversionCase{"bottom-left corner", 1920, 1200, {0, 0, 0}, 0, 1, {0, 0, 0}, {-1.6f, -1, 0}},
        ConversionCase{"top-right corner", 1920, 1200, {0, 0, 0}, 0, 1, {1920, 1200, 0}, {1.6f, 1, 0}},
        ConversionCase{
            "depth in front of the camera", 1920, 1200, {0, 0, -10}, 0, 1, {960, 1200, 10}, {0, 1, 0}},
        ConversionCase{"moved camera", 1920, 1200, {0.5f, -0.25f, 0}, 0, 1, {960, 600, 0}, {0.5f, -0.25f, 0}},
        ConversionCase{"bigger view", 1920, 1200, {0, 0, 0}, 0, 2, {1920, 1200, 0}, {3.2f, 2, 0}},
        ConversionCase{"portrait screen", 600, 1000, {0, 0, 0}, 0, 1, {600, 0, 0}, {0.6f, -1, 0}},
        ConversionCase{"turned camera", 1000, 1000, {0, 0, 0}, 90, 1, {1000, 500, 0}, {0, 1, 0}}),
    [](const auto& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so a row with
        // other punctuation needs it replaced here too.
        std::string n = info.param.what;
        for (char& ch : n)
            if (ch == ' ' || ch == '-') ch = '_';
        return n;
    });

TEST(Camera, MainIsTheMarkedCameraElseTheFirstEnabled) {
    engine::Runner runner;
    EXPECT_EQ(Camera::main(), nullptr);
    auto& a = runner.GetScene().CreateRoot("A").AddComponent<Camera>();
    auto& b = runner.GetScene().CreateRoot("B").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &a);
    b.SetMain(true);
    EXPECT_EQ(Camera::main(), &b);
    // The mark stays on b, but a disabled camera does not count, so the choice falls back to a.
    b.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &a);
}

TEST(Camera, ForLayerTakesTheDeepestCameraThatShowsTheLayer) {
    engine::Runner runner;
    auto& world = runner.GetScene().CreateRoot("World").AddComponent<Camera>();
    auto& ui = runner.GetScene().CreateRoot("UI").AddComponent<Camera>();
    world.SetCullingMask(1 << 0);
    ui.SetCullingMask(1 << 5);
    ui.SetDepth(1);
    EXPECT_EQ(Camera::ForLayer(0), &world);
    EXPECT_EQ(Camera::ForLayer(5), &ui);
    EXPECT_EQ(Camera::ForLayer(3), nullptr);
    // Now both cameras show layer 5, and the greater depth decides for ui until it is disabled.
    world.SetCullingMask(~0);
    EXPECT_EQ(Camera::ForLayer(5), &ui);
    ui.SetEnabled(false);
    EXPECT_EQ(Camera::ForLayer(5), &world);
}
