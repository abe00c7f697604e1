#include <gtest/gtest.h>

#include "GameHarness.h"
#include "engine/render/Camera.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "game/Pages/StartMenu/ShapeView.h"
#include "game/Pages/StartMenu/StartMenuPage.h"

TEST(StartMenuEndToEnd, ShapesDropInAndRestInTheirRanges) {
    e2e::GameHarness game;
    if (!e2e::GameHarness::HaveResources()) GTEST_SKIP() << "Resources/ was not generated";
    game.Seconds(0.1);
    engine::SceneObject* menu = game.Find("StartMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->ActiveInHierarchy());
    auto shapes = game.Find("StartMenu/Shapes")->GetComponentsInChildren<game::ShapeView>();
    ASSERT_EQ(shapes.size(), 8u);
    game.Seconds(4.0);
    for (auto* shape : shapes) {
        SCOPED_TRACE(shape->GetSceneObject().Name());
        EXPECT_EQ(shape->Height(), shape->DefaultHeight());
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

float SignedAngle(const game::ShapeView& shape) {
    const float z = shape.GetTransform().LocalEulerAngles().z;
    return z > 180.0f ? z - 360.0f : z;
}

}  // namespace

TEST(StartMenuEndToEnd, APulledShapeTurnsToTheFingerAndSwingsBackWhenLetGo) {
    e2e::GameHarness game;
    if (!e2e::GameHarness::HaveResources()) GTEST_SKIP() << "Resources/ was not generated";
    game.Seconds(4.0);
    auto* circle = game.Find("StartMenu/Shapes/Shape_circle")->GetComponent<game::ShapeView>();
    ASSERT_NE(circle, nullptr);
    const int rest = circle->Height();
    const engine::Vector2 grab = ScreenPointOf(circle->Collider->WorldBounds().Center());
    const engine::Vector2 hangingPoint = ScreenPointOf(circle->GetTransform().Position());

    struct Case {
        const char* name;
        engine::Vector2 offset;  // from the grab point, in screen pixels
        int angleSign;
    };
    const Case cases[] = {{"straight down", {0, -200}, 0}, {"to the right", {250, -100}, 1}, {"to the left", {-150, -100}, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.backend->TouchDown(1, grab);
        game.Seconds(0.05);
        const engine::Vector2 finger = grab + c.offset;
        game.backend->TouchMove(1, finger);
        game.Seconds(0.05);
        const float angle = SignedAngle(*circle);
        if (c.angleSign == 0) {
            EXPECT_NEAR(angle, 0.0f, 1e-3f);
        } else {
            EXPECT_GT(angle * static_cast<float>(c.angleSign), 5.0f);
        }
        // The string reaches the finger.
        const float reach = glm::length(finger - hangingPoint);
        EXPECT_NEAR(static_cast<float>(circle->Height()), reach, 2.0f);
        EXPECT_GT(circle->Height(), rest);

        game.backend->TouchUp(1, finger);
        game.Seconds(2.2);
        EXPECT_NEAR(SignedAngle(*circle), 0.0f, 1e-2f);
        EXPECT_EQ(circle->Height(), circle->DefaultHeight());
    }
}

TEST(StartMenuEndToEnd, TheMusicButtonTogglesTheStoredOptionAndItsPicture) {
    const std::string prefs = e2e::GameHarness::FreshPrefs();
    {
        e2e::GameHarness game(prefs);
        if (!e2e::GameHarness::HaveResources()) GTEST_SKIP() << "Resources/ was not generated";
        game.Seconds(1.5);
        engine::SceneObject* button = game.Find("StartMenu/SoundButton");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetComponent<engine::UISprite>()->SpriteName(), "sound_on_normal");
        const engine::Vector2 at = ScreenPointOf(button->GetTransform().Position());
        game.backend->TouchDown(1, at);
        game.Seconds(0.05);
        game.backend->TouchUp(1, at);
        game.Seconds(0.1);
        EXPECT_EQ(button->GetComponent<engine::UISprite>()->SpriteName(), "sound_off_normal");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("PlayBackgroundSoundValue", -1), 0);
    }
    e2e::GameHarness again(prefs);
    again.Seconds(1.5);
    EXPECT_EQ(again.Find("StartMenu/SoundButton")->GetComponent<engine::UISprite>()->SpriteName(), "sound_off_normal")
        << "the choice survives a restart";
}
