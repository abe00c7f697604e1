/*
 * Plays the start menu inside the test process: a GameHarness runs the game, Seconds lets its time
 * pass, touches go in through its backend, and the results are read straight from the engine's
 * objects. Each test makes its own harness and is skipped when the game's resources were not
 * generated. The tests that touch first let the menu settle, and give it time again before they
 * check.
 */
#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/render/Camera.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "game/Pages/StartMenu/ShapeView.h"
#include "game/Pages/StartMenu/StartMenuPage.h"
#include "tests/support/TempFolder.h"

TEST(StartMenuEndToEnd, ShapesDropInAndRestInTheirRanges) {
    e2e::GameHarness game;
    if (!e2e::GameHarness::HaveResources()) GTEST_SKIP() << "Resources/ was not generated";
    game.Seconds(0.1);
    engine::SceneObject* menu = game.Find("StartMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->ActiveInHierarchy());
    auto shapes = game.Find("StartMenu/Content/Shapes")->GetComponentsInChildren<game::ShapeView>();
    ASSERT_EQ(shapes.size(), 8u);
    game.Seconds(4.0);
    for (auto* shape : shapes) {
        SCOPED_TRACE(shape->GetSceneObject().Name());
        EXPECT_EQ(shape->Height(), shape->DefaultHeight());
        // Heights are whole numbers while the range is kept in floats, so its ends are cut to int,
        // 350.7 to 350, before the comparison.
        EXPECT_GE(shape->Height(), static_cast<int>(shape->MaxHeightRange.x));
        EXPECT_LE(shape->Height(), static_cast<int>(shape->MaxHeightRange.y));
    }
    if (const char* dir = std::getenv("SHAPES_SCREENSHOTS")) {
        game.backend->SaveScreenshot(std::string(dir) + "/start_menu.png");
    }
}

namespace {

engine::Vector2 ScreenPointOf(const engine::Vector3& world) {
    const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// Turns an angle counted from 0 to 360 into one with a side: 350 becomes -10, while exactly 180
// stays 180.
float SignedAngle(const game::ShapeView& shape) {
    const float z = shape.GetTransform().LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

}  // namespace

TEST(StartMenuEndToEnd, APulledShapeTurnsToTheFingerAndSwingsBackWhenLetGo) {
    e2e::GameHarness game;
    if (!e2e::GameHarness::HaveResources()) GTEST_SKIP() << "Resources/ was not generated";
    game.Seconds(4.0);
    // A shape in the middle, so that the finger stays on the screen whichever way it pulls.
    auto* shape = game.Find("StartMenu/Content/Shapes/Shape_star")->GetComponent<game::ShapeView>();
    ASSERT_NE(shape, nullptr);
    const int rest = shape->Height();
    const engine::Vector2 grab = ScreenPointOf(shape->Collider->WorldBounds().Center());
    // Both points are taken at rest and used for all three pulls, which works because a case ends
    // only once the shape has had time to swing back.
    const engine::Vector2 hangingPoint = ScreenPointOf(shape->GetTransform().Position());

    struct Case {
        const char* name;
        engine::Vector2 offset;  // from the grab point, in screen pixels
        int angleSign;
    };
    const Case cases[] = {
        {"straight down", {0, -200}, 0}, {"to the right", {250, -100}, 1}, {"to the left", {-250, -100}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.backend->TouchDown(1, grab);
        game.Seconds(0.05);
        const engine::Vector2 finger = grab + c.offset;
        game.backend->TouchMove(1, finger);
        game.Seconds(0.05);
        const float angle = SignedAngle(*shape);
        if (c.angleSign == 0) {
            EXPECT_NEAR(angle, 0.0f, 1e-3f);
        } else {
            // Multiplying by the expected sign lets one check serve both sides: -20 times -1 is
            // 20, above 5.
            EXPECT_GT(angle * static_cast<float>(c.angleSign), 5.0f);
        }
        // The string reaches the finger.
        const float reach = glm::length(finger - hangingPoint);
        EXPECT_NEAR(static_cast<float>(shape->Height()), reach, 2.0f);
        EXPECT_GT(shape->Height(), rest);

        game.backend->TouchUp(1, finger);
        game.Seconds(2.2);
        EXPECT_NEAR(SignedAngle(*shape), 0.0f, 1e-2f);
        EXPECT_EQ(shape->Height(), shape->DefaultHeight());
    }
}

TEST(StartMenuEndToEnd, TheMusicButtonTogglesTheStoredOptionAndItsPicture) {
    const testsupport::TempFolder folder("e2e-restart");
    const std::string prefs = (folder / "prefs").string();
    {
        // The block ends the first game before the second starts on the same preferences, so the
        // second can know the choice only from what was stored.
        e2e::GameHarness game(prefs);
        if (!e2e::GameHarness::HaveResources()) GTEST_SKIP() << "Resources/ was not generated";
        game.Seconds(1.5);
        engine::SceneObject* button = game.Find("StartMenu/Content/SoundButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetComponent<engine::UISprite>()->SpriteName(), "sound_on_normal");
        const engine::Vector2 at = ScreenPointOf(button->GetTransform().Position());
        game.backend->TouchDown(1, at);
        game.Seconds(0.05);
        game.backend->TouchUp(1, at);
        game.Seconds(0.1);
        EXPECT_EQ(button->GetComponent<engine::UISprite>()->SpriteName(), "sound_off_normal");
        // -1 is the default for a missing value, so 0 here shows that the option was written.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayBackgroundSoundValue", -1), 0);
    }
    e2e::GameHarness again(prefs);
    again.Seconds(1.5);
    EXPECT_EQ(again.Find("StartMenu/Content/SoundButton")->GetComponent<engine::UISprite>()->SpriteName(),
              "sound_off_normal")
        << "the choice survives a restart";
}
