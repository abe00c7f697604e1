// The splash screen and the loading overlay in the real game, headless: while either is up nothing
// behind it reacts to a finger, the start menu's shapes drop only once the splash fades, and the
// title stays where it is as the splash fades over the menu.
#include <gtest/gtest.h>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "engine/backend/Backend.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/Pages/StartMenu/ShapeView.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/OptionsProvider.h"
#include "tests/e2e/GameRunFixture.h"

namespace e2e {
namespace {

using QuillfernLib::Application::EntryPointBase;

// Helpers shared by the cover tests. Those that look into the scene or the trace need the game
// running, so StartAt comes first in each test.
class Covers : public GameRunTest {
  protected:
    // The splash choice and the size go into the options before Start, since the game is launched
    // from them.
    void StartAt(int width, int height, bool splash) {
        auto options = Options();
        options.splash = splash;
        options.screenWidth = width;
        options.screenHeight = height;
        Start(options);
    }
    engine::SceneObject* Object(const std::string& path) {
        return run->GetBackend().GetRunner().GetScene().FindByPath("Root/" + path);
    }
    // A missing object counts as inactive, so a check that the splash is gone holds whether it was
    // hidden or removed.
    bool Active(const std::string& path) {
        engine::SceneObject* o = Object(path);
        return o && o->ActiveInHierarchy();
    }
    std::vector<game::ShapeView*> Shapes() {
        return Object("StartMenu/Content/Shapes")->GetComponentsInChildren<game::ShapeView>();
    }
    bool MusicOn() { return game::Application::Game()->AppOptions->PlayBackgroundSound(); }
    // Covers the whole trace since the game started, so an empty result means no navigation has
    // happened in this run at all.
    std::vector<json> Moves() { return Events(run->GetTrace().Lines(), "navigate"); }
    // Checks only that the driver accepted the command, not that the game reacted; a tap swallowed
    // by a cover still passes here. The tests therefore look at the game's state afterwards.
    void Ok(const std::string& line) {
        const json a = Command(line);
        EXPECT_EQ(a["ok"], true) << line << " -> " << a.dump();
    }
};

TEST_F(Covers, NothingUnderTheSplashScreenTakesAFinger) {
    StartAt(1920, 1200, true);
    Ok("wait 1.5");
    ASSERT_TRUE(Active("Splash Screen"));
    const bool music = MusicOn();
    Ok("tap @StartMenu/Content/PlayButton");
    Ok("tap @StartMenu/Content/SoundButton");
    // Pulling where a shape will hang: no shape is caught.
    Ok("drag @StartMenu/Content/Shapes/Shape_star/Hanger/Picture 1200 300 0.4");
    Ok("wait 0.5");
    EXPECT_TRUE(Moves().empty()) << "the game selection stayed closed";
    EXPECT_EQ(MusicOn(), music) << "the music switch was not touched";
    // The count runs from the start of the game, so a preference saved by one of the taps would
    // raise it above 2.
    EXPECT_EQ(Events(run->GetTrace().Lines(), "pref").size(), 2u) << "only the launch count was written";
    // Every shape is checked, not just the star, because the drag could have caught another on its
    // way; one left alone hangs at exactly 0 degrees.
    for (game::ShapeView* shape : Shapes()) {
        EXPECT_FLOAT_EQ(shape->GetTransform().LocalEulerAngles().z, 0.0f) << shape->GetSceneObject().Name();
    }

    // Once it is gone the same taps work.
    Ok("wait 2.5");
    ASSERT_FALSE(Active("Splash Screen"));
    // The counterpart of the blocked tap: the same command now flips the switch, which shows that
    // the cover, not a wrong target, stopped it before.
    Ok("tap @StartMenu/Content/SoundButton");
    EXPECT_NE(MusicOn(), music);
}

TEST_F(Covers, NothingUnderTheLoadingOverlayTakesAFinger) {
    StartAt(1920, 1200, false);
    Ok("wait 1.3");
    Ok("tap @StartMenu/Content/PlayButton");
    Ok("wait 0.5");
    ASSERT_TRUE(Active("SelectGame"));
    // Navigates through the controller directly so that the loading overlay can be requested for
    // the way back from the game selection.
    EntryPointBase::NavigationController->GoBack(QuillfernLib::Pages::NavigationArgs{},
                                                 QuillfernLib::Application::LoadPage::LoadingPage);
    Ok("wait 0.2");
    // Both conditions must hold at this moment, overlay up and menu active behind it; otherwise
    // the taps below would prove nothing about the overlay.
    ASSERT_TRUE(EntryPointBase::Loading->ActiveInHierarchy());
    ASSERT_TRUE(Active("StartMenu")) << "the menu is already behind the overlay";
    const bool music = MusicOn();
    Ok("tap @StartMenu/Content/SoundButton");
    Ok("drag @StartMenu/Content/Shapes/Shape_star/Hanger/Picture 1200 300 0.3");
    EXPECT_EQ(MusicOn(), music);
    for (game::ShapeView* shape : Shapes()) {
        EXPECT_FLOAT_EQ(shape->GetTransform().LocalEulerAngles().z, 0.0f) << shape->GetSceneObject().Name();
    }
}

TEST_F(Covers, TheShapesDropWhenTheSplashScreenFades) {
    StartAt(1920, 1200, true);
    Ok("wait 3.4");
    ASSERT_TRUE(Active("Splash Screen"));
    for (game::ShapeView* shape : Shapes()) {
        EXPECT_EQ(shape->Height(), shape->MinHeight) << "still hanging short behind the splash";
    }
    // The fade begins at 3.5 s; every drop waits 0.5 to 0.9 s and lasts 2.5 s.
    Ok("wait 0.6");
    // By now 3.4 + 0.6 = 4.0 s have passed, just the earliest start of a drop (3.5 + 0.5), so
    // every shape must still have its short height.
    bool anyMoved = false;
    for (game::ShapeView* shape : Shapes()) anyMoved = anyMoved || shape->Height() != shape->MinHeight;
    EXPECT_FALSE(anyMoved) << "no drop starts before half a second after the fade";
    // Brings the time to 7.5 s, past the end of the latest possible drop at 3.5 + 0.9 + 2.5 = 6.9
    // s, so the heights read next are final.
    Ok("wait 3.5");
    for (game::ShapeView* shape : Shapes()) {
        SCOPED_TRACE(shape->GetSceneObject().Name());
        EXPECT_EQ(shape->Height(), shape->DefaultHeight());
        EXPECT_GE(shape->Height(), static_cast<int>(shape->MaxHeightRange.x));
    }
}

struct Shape {
    int width, height;
};

// Adds a screen size to the Covers helpers in a class of its own, so the tests above run once and
// not again for each size.
class TitleOnScreens : public Covers, public ::testing::WithParamInterface<Shape> {};

TEST_P(TitleOnScreens, TheSplashShowsTheTitleWhereTheMenuShowsIt) {
    StartAt(GetParam().width, GetParam().height, true);
    Ok("wait 3.6");  // fading
    // The inner quotes keep the path in one piece, as the object's name contains a space. At 3.6 s
    // the fade is only 0.1 s old, so both titles can be measured in the same run.
    const json splash = Command("pos \"@Splash Screen/Title\"");
    const json menu = Command("pos @StartMenu/Content/Title");
    ASSERT_EQ(splash["ok"], true) << splash.dump();
    ASSERT_EQ(menu["ok"], true) << menu.dump();
    // Index 0 compares x and width, index 1 y and height, each to within one pixel.
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(splash["screen"][i].get<double>(), menu["screen"][i].get<double>(), 1.0);
        EXPECT_NEAR(splash["size"][i].get<double>(), menu["size"][i].get<double>(), 1.0);
    }
    // The splash covers the whole screen, however it is shaped.
    const json cover = Command("pos \"@Splash Screen/Background\"");
    // Larger than the screen is fine, smaller by more than a pixel is not: at 2400 wide the
    // background must measure at least 2399.
    EXPECT_GE(cover["size"][0].get<double>(), GetParam().width - 1.0);
    EXPECT_GE(cover["size"][1].get<double>(), GetParam().height - 1.0);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TitleOnScreens,
                         ::testing::Values(Shape{1920, 1200}, Shape{2400, 1080}, Shape{1024, 768}),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace e2e
