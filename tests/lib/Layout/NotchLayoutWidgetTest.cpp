/*
 * Checks how NotchLayoutWidget shifts a widget sideways to keep it inside the screen's safe area.
 * NotchScene sets the screen and safe area, builds a UI root with a 200 x 100 sprite that carries
 * the component, and runs one frame, after which X() gives the resulting local x. Screen size and
 * playing state are global, so its destructor resets both.
 */
#include <gtest/gtest.h>

#include <string>

#include "QuillfernLib/Layout/Widgets/NotchLayoutWidget.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

using QuillfernLib::Layout::NotchLayoutWidget;

namespace {

// A 2048 x 1024 screen (world units are exact binary fractions of pixels) whose safe area leaves 128
// pixels on the left and right and 64 at the bottom, a size-1 camera and a UI root, so that a widget's
// local x is its screen x - 1024.
struct NotchScene {
    engine::Runner runner;
    engine::Handle<engine::UIWidget> widget;
    engine::Handle<NotchLayoutWidget> notch;

    NotchScene(engine::Vector3 widgetPosition, float offset, bool withCamera = true) {
        engine::Screen::ResetForTests();
        engine::Screen::SetSize(2048, 1024);
        // In local x the safe area runs from 128 - 1024 = -896 to 1920 - 1024 = 896. The sprite is
        // 200 wide, so its centre may lie between -796 and 796 before an edge crosses the border.
        engine::Screen::SetSafeArea({128.0f, 64.0f, 1792.0f, 960.0f});
        if (withCamera) runner.GetScene().CreateRoot("Camera").AddComponent<engine::Camera>();

        auto root = engine::SceneObject::CreateDetached("UI Root");
        root->AddComponent<engine::UIRoot>();
        auto button = engine::SceneObject::CreateDetached("MenuButton");
        button->GetTransform().SetLocalPosition(widgetPosition);
        auto& sprite = button->AddComponent<engine::UISprite>();
        sprite.SetDimensions(200, 100);
        widget = engine::Handle<engine::UIWidget>(sprite);
        auto& n = button->AddComponent<NotchLayoutWidget>();
        n.Widget = widget;
        n.Offset = offset;
        notch = engine::Handle<NotchLayoutWidget>(n);
        root->AddChild(std::move(button));
        runner.GetScene().AddRoot(std::move(root));
        // The constructor already runs the first frame, so whatever should affect that frame has
        // to be set before a NotchScene is built.
        runner.Step(1.0f / 60.0f);
    }
    ~NotchScene() {
        engine::Screen::ResetForTests();
        engine::Application::ResetForTests();
    }
    float X() const { return widget->GetTransform().LocalPosition().x; }
};

}  // namespace

// At -900 the sprite's left edge is at -1000, 104 units beyond -896; it moves right by 104 and
// then by the offset of 10, ending at -786. At 900 the same happens mirrored, ending at 786.
TEST(NotchLayoutWidget, PushesTheWidgetBackInsideTheSafeAreaPlusItsOffset) {
    struct Case {
        std::string name;
        engine::Vector3 position;
        float x;  // after the first frame
    };
    const Case cases[] = {
        {"inside: stays, no offset", {0.0f, 0.0f, 0.0f}, 0.0f},
        {"touching the left edge is inside", {-796.0f, 0.0f, 0.0f}, -796.0f},
        {"out on the left", {-900.0f, 0.0f, 0.0f}, -900.0f + 104.0f + 10.0f},
        {"out on the right", {900.0f, 0.0f, 0.0f}, 900.0f - 104.0f - 10.0f},
        {"touching the right edge is outside", {796.0f, 0.0f, 0.0f}, 796.0f + 10.0f},
        {"only below the area: the offset alone, to the right", {0.0f, -460.0f, 0.0f}, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NotchScene scene(c.position, 10.0f);
        EXPECT_NEAR(scene.X(), c.x, 1e-3f);
        EXPECT_EQ(scene.widget->GetTransform().LocalPosition().y, c.position.y) << "only moved sideways";
    }
}

// Each block destroys its scene before the next is built, because both change the same global
// screen.
TEST(NotchLayoutWidget, DoesNothingWithoutCameraOrWhenNotPlaying) {
    {
        NotchScene scene({-900.0f, 0.0f, 0.0f}, 10.0f, /*withCamera=*/false);
        EXPECT_EQ(scene.X(), -900.0f);
    }
    {
        // Set before the scene is built, so that the first frame already runs in the not-playing
        // state.
        engine::Application::SetIsPlaying(false);
        NotchScene scene({-900.0f, 0.0f, 0.0f}, 10.0f);
        EXPECT_EQ(scene.X(), -900.0f);
        engine::Application::SetIsPlaying(true);
        scene.notch->UpdatePosition();
        EXPECT_NEAR(scene.X(), -786.0f, 1e-3f) << "asked directly, it moves";
        scene.notch->SetEnabled(false);
        // Puts the widget back outside the area, so that an unchanged x proves that the disabled
        // component ignored the call.
        scene.widget->GetTransform().SetLocalPosition({-900.0f, 0.0f, 0.0f});
        scene.notch->UpdatePosition();
        EXPECT_EQ(scene.X(), -900.0f) << "a disabled component does nothing";
    }
}
