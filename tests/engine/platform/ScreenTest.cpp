/*
 * Drives the static screen description through its setters and reads it back: size, safe area and
 * dpi. The safe area is derived from the size until one is set explicitly, and goes back to being
 * derived once cleared. The fixture resets this shared state around each test.
 */
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { Screen::ResetForTests(); }
    void TearDown() override { Screen::ResetForTests(); }
};

TEST_F(ScreenTest, DefaultsToTheLogicalTabletScreen) {
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1200);
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0.0f, 0.0f, 1920.0f, 1200.0f}));
    EXPECT_GT(Screen::dpi(), 0.0f);
}

TEST_F(ScreenTest, SafeAreaFollowsTheSizeUntilSetExplicitly) {
    Screen::SetSize(800, 480);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 480);
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0.0f, 0.0f, 800.0f, 480.0f}));

    const ScreenRect notch{44.0f, 21.0f, 712.0f, 459.0f};
    Screen::SetSafeArea(notch);
    // The explicit area has to survive this resize. Its far edges are start plus extent: 44 + 712
    // = 756 and 21 + 459 = 480.
    Screen::SetSize(2436, 1125);
    EXPECT_EQ(Screen::safeArea(), notch);
    EXPECT_EQ(Screen::safeArea().xMax(), 756.0f);
    EXPECT_EQ(Screen::safeArea().yMax(), 480.0f);

    Screen::ClearSafeArea();
    EXPECT_EQ(Screen::safeArea(), (ScreenRect{0.0f, 0.0f, 2436.0f, 1125.0f}));
}

TEST_F(ScreenTest, ImpossibleSizesAndDpiAreRefusedWithAWarning) {
    LogCapture log;
    Screen::SetSize(0, 600);
    Screen::SetSize(800, -1);
    Screen::SetDpi(0.0f);
    // Each refused call left the earlier value whole: the valid 800 was not taken when its height
    // was -1.
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::height(), 1200);
    EXPECT_EQ(Screen::dpi(), Screen::DefaultDpi);
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_TRUE(log.Contains("Screen.SetSize: refused the size 0 x 600; it must be at least 1 x 1."));

    Screen::SetDpi(326.0f);
    EXPECT_EQ(Screen::dpi(), 326.0f);
}

}  // namespace
}  // namespace engine
