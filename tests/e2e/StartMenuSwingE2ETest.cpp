// The start menu's outermost shapes, pulled across and let go, swing back without leaving the
// screen, on every shape of screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/e2e/GameRunFixture.h"

namespace e2e {
namespace {

struct SwingCase {
    int width, height;
    const char* shape;
    float pullToX;  // share of the screen width the finger pulls the shape to
};

class OuterShapeSwing : public GameRunTest, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(OuterShapeSwing, StaysOnTheScreen) {
    const SwingCase c = GetParam();
    Start(OptionsWithoutSplash(c.width, c.height));
    Command("wait 4");
    const std::string picture = std::string("@Shape_") + c.shape + "/Hanger/Picture";
    // In the first case the finger goes to 0.8 of 1920 and 0.4 of 1200, that is 1536 and 480, in
    // half a second.
    const json drag = Command("drag " + picture + " " + std::to_string(c.pullToX * c.width) + " " +
                              std::to_string(0.4 * c.height) + " 0.5");
    ASSERT_EQ(drag["ok"], true) << drag.dump();
    // Each extreme starts at the opposite edge, so the first sample on the screen replaces it.
    double left = c.width, right = 0.0;
    // Samples the picture every 0.05 s for 2 s, because the widest point of the swing comes
    // somewhere on the way and the end position alone wouldn't show it.
    for (int i = 0; i < 40; ++i) {
        Command("wait 0.05");
        const json a = Command("pos " + picture);
        ASSERT_EQ(a["ok"], true) << a.dump();
        left = std::min(left, a["screen"][0].get<double>() - a["size"][0].get<double>() / 2);
        right = std::max(right, a["screen"][0].get<double>() + a["size"][0].get<double>() / 2);
    }
    EXPECT_GE(left, 0.0);
    EXPECT_LE(right, c.width);
}

// The circle is pulled to the right and the semicircle to the left, across the menu.
INSTANTIATE_TEST_SUITE_P(
    Screens, OuterShapeSwing,
    ::testing::Values(SwingCase{1920, 1200, "circle", 0.8f}, SwingCase{1024, 768, "circle", 0.8f},
                      SwingCase{2400, 1080, "circle", 0.6f}, SwingCase{1920, 1200, "semicircle", 0.2f},
                      SwingCase{1024, 768, "semicircle", 0.2f}, SwingCase{2732, 2048, "semicircle", 0.3f}),
    [](const ::testing::TestParamInfo<SwingCase>& info) {
        // Gives names such as circle_1920x1200: gtest accepts only letters, digits and underscores
        // and needs them to be unique.
        return std::string(info.param.shape) + "_" + std::to_string(info.param.width) + "x" +
               std::to_string(info.param.height);
    });

}  // namespace
}  // namespace e2e
