// The child-lock balloon of the real game, headless: held on a locked button in any corner of any
// shape of screen, the balloon and its countdown stay whole on the screen.
#include <gtest/gtest.h>

#include "QuillfernLib/ChildLock/Widgets/UIButtonLockable.h"
#include "QuillfernLib/Layout/Position.h"
#include "engine/backend/Backend.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/Scenes/NavigationButtons.h"
#include "tests/e2e/GameRunFixture.h"

namespace e2e {
namespace {

using QuillfernLib::Layout::Position;

// A screen size in pixels, the parameter of one test run; the measured edges are compared directly
// with these numbers.
struct Screen {
    int width, height;
};

// Joins the game-run fixture with a screen size, so every size gets a fixture and a game run of
// its own.
class BalloonInCorners : public GameRunTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(BalloonInCorners, StaysWholeOnTheScreen) {
    const auto [width, height] = GetParam();
    Start(OptionsWithoutSplash(width, height));
    engine::SceneObject* menu = run->GetBackend().GetRunner().GetScene().FindByPath("Root/StartMenu");
    ASSERT_NE(menu, nullptr);
    // Each name becomes the button's object name under the start menu, and the driver paths below
    // are built from it, so the names must differ from one another.
    const std::pair<const char*, Position> corners[] = {{"LockLeftTop", Position::LeftTop},
                                                        {"LockRightTop", Position::RightTop},
                                                        {"LockLeftBottom", Position::LeftBottom},
                                                        {"LockRightBottom", Position::RightBottom}};
    for (const auto& [name, corner] : corners) {
        engine::SceneObject& button = game::Scenes::AddCornerButton(*menu, name, "home", corner, 46.0f, 300);
        button.AddComponent<QuillfernLib::ChildLock::UIButtonLockable>().UseChildLock = true;
    }
    Command("wait 1.3");
    // One corner at a time: the finger goes down, the balloon is measured while it is held, then
    // the finger is lifted before the next corner.
    for (const auto& [name, corner] : corners) {
        SCOPED_TRACE(name);
        // The balloon is looked up beneath its own button, for example
        // "@StartMenu/LockLeftTop/ChildLockBalloon/Seconds", so another button's balloon can't be
        // measured by mistake.
        const std::string balloon = std::string("@StartMenu/") + name + "/ChildLockBalloon/";
        ASSERT_EQ(Command(std::string("press @StartMenu/") + name)["ok"], true);
        Command("wait 0.8");  // the countdown shows 2
        for (const char* part : {"Background", "Seconds", "Suffix"}) {
            const json a = Command("pos " + balloon + part);
            ASSERT_EQ(a["ok"], true) << part << " " << a.dump();
            // "screen" is the centre and "size" the full extent, so each edge lies half a size
            // away: a part 200 wide centred at x 1800 ends at 1900, within 1920.
            const double cx = a["screen"][0], cy = a["screen"][1], w = a["size"][0], h = a["size"][1];
            EXPECT_GE(cx - w / 2, 0.0) << part;
            EXPECT_LE(cx + w / 2, width) << part;
            EXPECT_GE(cy - h / 2, 0.0) << part;
            EXPECT_LE(cy + h / 2, height) << part;
        }
        Command("release");
        Command("wait 3.0");  // the balloon fades away
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BalloonInCorners,
                         ::testing::Values(Screen{1920, 1200}, Screen{2400, 1080}, Screen{1024, 768},
                                           Screen{2732, 2048}),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             // Gives tests names such as "1920x1200"; googletest wants them unique
                             // and made of letters, digits or underscores.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace e2e
