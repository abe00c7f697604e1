/*
 * Checks two components that react to the shape of the screen. ScreenRatioManager places objects
 * between their scene position and a maximum position according to the aspect ratio, and
 * OrientationManager raises a static event when the screen turns. Screen size and playing state
 * are global, so the tests reset what they changed at their end.
 */
#include <gtest/gtest.h>

#include <string>

#include "QuillfernLib/Layout/OrientationManager.h"
#include "QuillfernLib/Layout/ScreenRatioManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"

using QuillfernLib::Layout::MoveRule;
using QuillfernLib::Layout::OrientationManager;
using QuillfernLib::Layout::ScreenOrientation;
using QuillfernLib::Layout::ScreenRatioManager;

// The share grows linearly between the ratios 2.05 and 2.165 and is held at 0 below and at 1 above
// them. For 21075 x 10000 the ratio is 2.1075, so the share is (2.1075 - 2.05) / 0.115 = 0.5.
TEST(ScreenRatioManager, MovesObjectsBetweenSceneAndMaximumPositionsByAspectRatio) {
    struct Case {
        std::string name;
        int width, height;
        float t;  // share of the way from the scene position to the maximum one
    };
    const Case cases[] = {
        {"16:9", 1920, 1080, 0.0f},       {"exactly the default ratio", 2050, 1000, 0.0f},
        {"half way", 21075, 10000, 0.5f}, {"exactly the maximum ratio", 2165, 1000, 1.0f},
        {"2.5:1", 2500, 1000, 1.0f},
    };
    const engine::Vector3 scene{-300.0f, 40.0f, 1.0f}, max{-420.0f, 40.0f, 2.0f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.width, c.height);
        engine::Runner runner;
        auto root = engine::SceneObject::CreateDetached("Page");
        auto button = engine::SceneObject::CreateDetached("BackButton");
        button->GetTransform().SetLocalPosition(scene);
        // Taken before the button is moved into the tree, both for the rule and for reading the
        // result.
        engine::Handle<engine::Transform> buttonTransform(button->GetTransform());
        auto& manager = root->AddComponent<ScreenRatioManager>();
        // The 99s are a deliberately wrong default position; the manager must replace them with
        // the object's own position.
        manager.MoveRules.push_back(MoveRule{engine::Vector3(99.0f), max, buttonTransform});
        root->AddChild(std::move(button));
        // No frame is run afterwards: entering the scene is enough for the rules to be applied.
        runner.GetScene().AddRoot(std::move(root));

        EXPECT_EQ(manager.MoveRules[0].DefaultLocalPosition, scene) << "taken from the object";
        // Half way, x is -300 + 0.5 * (-120) = -360 and z is 1.5; y is the same in both positions.
        const engine::Vector3 expected = scene + c.t * (max - scene);
        const engine::Vector3 actual = buttonTransform->LocalPosition();
        EXPECT_NEAR(actual.x, expected.x, 1e-3f);
        EXPECT_NEAR(actual.y, expected.y, 1e-3f);
        EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    }
    engine::Screen::ResetForTests();
}

// At 2.5:1 the share is 1, so any update that took effect would put the button at its maximum. The
// first direct call must leave it alone, and the same call moves it once the application is
// playing.
TEST(ScreenRatioManager, NothingMovesWhileTheApplicationIsNotPlaying) {
    engine::Screen::SetSize(2500, 1000);
    engine::Application::SetIsPlaying(false);
    engine::Runner runner;
    engine::SceneObject& page = runner.GetScene().CreateRoot("Page");
    engine::SceneObject& button = engine::SceneObject::Create("Button", &page);
    button.GetTransform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto& manager = page.AddComponent<ScreenRatioManager>();
    manager.MoveRules.push_back(
        MoveRule{{}, {9.0f, 9.0f, 9.0f}, engine::Handle<engine::Transform>(button.GetTransform())});
    manager.UpdatePositions();
    EXPECT_EQ(button.GetTransform().LocalPosition(), engine::Vector3(1.0f, 2.0f, 3.0f));
    engine::Application::SetIsPlaying(true);
    manager.UpdatePositions();
    EXPECT_EQ(button.GetTransform().LocalPosition(), engine::Vector3(9.0f, 9.0f, 9.0f));
    engine::Application::ResetForTests();
    engine::Screen::ResetForTests();
}

TEST(OrientationManager, RaisesTheNewOrientationOnceWhenTheScreenTurns) {
    engine::Screen::SetSize(1920, 1200);
    std::vector<ScreenOrientation> seen;
    // The event is static and outlives the manager, and the callback holds a reference to seen, so
    // the subscription is ended explicitly before the test returns.
    auto heard = OrientationManager::orientationChangedEvent.Subscribe(
        [&](ScreenOrientation o) { seen.push_back(o); });
    {
        engine::LogCapture log;
        engine::Runner runner;
        auto& manager = runner.GetScene().CreateRoot("Orientation").AddComponent<OrientationManager>();
        // The first frame just records landscape as the starting point, without an event.
        runner.Step(1.0f / 60.0f);
        EXPECT_EQ(manager.Orientation(), ScreenOrientation::LandscapeLeft);
        EXPECT_TRUE(seen.empty()) << "the first orientation is only remembered";

        engine::Screen::SetSize(1200, 1920);
        runner.Step(1.0f / 60.0f);
        // A second frame at the same size shows that the event follows the change and is not
        // raised again while the orientation stays.
        runner.Step(1.0f / 60.0f);
        EXPECT_EQ(seen, std::vector<ScreenOrientation>{ScreenOrientation::Portrait});
        EXPECT_TRUE(log.Lines().empty()) << "quiet unless debugging";

        manager.SetDebugMode(true);
        engine::Screen::SetSize(1920, 1200);
        runner.Step(1.0f / 60.0f);
        EXPECT_EQ(seen, (std::vector<ScreenOrientation>{ScreenOrientation::Portrait,
                                                        ScreenOrientation::LandscapeLeft}));
        runner.Step(1.0f / 60.0f);
        // Two frames have run since debugging was switched on, one with a turn and one without,
        // and each must log a line.
        EXPECT_EQ(log.Count("Screen.orientation = LandscapeLeft"), 2) << "every frame";
    }
    heard.Reset();
    engine::Screen::ResetForTests();
}
