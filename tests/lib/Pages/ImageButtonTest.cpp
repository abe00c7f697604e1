// Image buttons swap between a normal and a pressed picture and never stay pressed; simple buttons
// click once per click.

#include <gtest/gtest.h>

#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/Pages/Widgets/UIImageButtonSimple.h"
#include "engine/core/Log.h"
#include "engine/core/Runner.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UIAtlas.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "tests/support/GameFrames.h"

using QuillfernLib::Pages::UIButtonSimple;
using QuillfernLib::Pages::UIButtonSimpleBase;
using QuillfernLib::Pages::UIImageButtonSimple;

namespace {

// The three pictures differ in size (40 x 30, 36 x 26 and 20 x 20), so a test can tell from the
// widget's size which one was applied.
std::shared_ptr<engine::UIAtlas> ButtonAtlas() {
    auto texture = engine::Texture2D::Create(128, 64, {255, 255, 255, 255});
    std::vector<std::shared_ptr<engine::Sprite>> sprites = {
        engine::Sprite::Create(texture, {0, 0, 40, 30}, {0.5f, 0.5f}, 100, engine::Vector4(0), "normal"),
        engine::Sprite::Create(texture, {40, 0, 36, 26}, {0.5f, 0.5f}, 100, engine::Vector4(0), "pressed"),
        engine::Sprite::Create(texture, {76, 0, 20, 20}, {0.5f, 0.5f}, 100, engine::Vector4(0), "sound_off"),
    };
    return std::make_shared<engine::UIAtlas>(texture, sprites, "Buttons");
}

// Builds a small scene with a UI camera and a UI root, in which buttons can be driven by direct
// calls or by queued touches. Screen and Input are global, so they are reset before each test, and
// Input again afterwards to leave no touch behind for the next one.
class ImageButton : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Screen::ResetForTests();
        engine::Input::Reset();
        engine::SceneObject& cam = runner.GetScene().CreateRoot("UICamera");
        cam.AddComponent<engine::Camera>();
        cam.AddComponent<engine::UICamera>();
        root = &runner.GetScene().CreateRoot("UIRoot");
        root->AddComponent<engine::UIRoot>();
    }
    void TearDown() override { engine::Input::Reset(); }

    // A 100 x 100 image button at the screen centre.
    UIImageButtonSimple& Make(bool withSprite = true) {
        engine::SceneObject& o = engine::SceneObject::Create("Sound", root);
        if (withSprite) {
            auto& sprite = o.AddComponent<engine::UISprite>();
            sprite.SetAtlas(atlas);
            // Starts on the pressed picture on purpose: when "normal" appears after the first
            // frame, the button itself must have set it.
            sprite.SetSpriteName("pressed");
            sprite.SetDimensions(100, 100);
        }
        // The touch tests need this collider, as it is what the UI camera can hit. It has the same
        // 100 x 100 size as the sprite.
        o.AddComponent<engine::BoxCollider>().SetSize({100.0f, 100.0f, 0.0f});
        auto& button = o.AddComponent<UIImageButtonSimple>();
        button.NormalSpriteName = "normal";
        button.PressedSpriteName = "pressed";
        return button;
    }
    // Dereferences without a check, so it must not be used on a button made with withSprite =
    // false.
    static engine::UISprite& Sprite(UIImageButtonSimple& b) { return *b.GetComponent<engine::UISprite>(); }
    void Frames(int n) { frames.Frames(n); }

    engine::Runner runner;
    // Takes a reference to runner, so runner has to stay declared above it.
    testsupport::GameFrames frames{runner};
    engine::SceneObject* root = nullptr;
    std::shared_ptr<engine::UIAtlas> atlas = ButtonAtlas();
};

}  // namespace

TEST_F(ImageButton, ShowsTheNormalPictureFromItsFirstFrameAndSwapsOnPress) {
    auto& button = Make();
    Frames(1);
    // Make never assigns TargetUiSprite or Atlas. The button finds the sprite on its own object
    // and takes the atlas from it during the first frame.
    EXPECT_EQ(button.TargetUiSprite.Get(), &Sprite(button));
    EXPECT_EQ(button.Atlas, atlas);
    EXPECT_EQ(Sprite(button).SpriteName(), "normal");
    button.OnPress(true);
    EXPECT_EQ(Sprite(button).SpriteName(), "pressed");
    button.OnPress(false);
    EXPECT_EQ(Sprite(button).SpriteName(), "normal");
    EXPECT_EQ(Sprite(button).Width(), 100) << "keeps its size without SetSourceSize";
}

TEST_F(ImageButton, SetSourceSizeResizesToEachPicturesOwnSize) {
    auto& button = Make();
    // Set before the first frame runs, so the first picture shown already follows it. From then on
    // the 100 x 100 set by Make gives way to the picture's size.
    button.SetSourceSize = true;
    Frames(1);
    button.OnPress(true);
    EXPECT_EQ(Sprite(button).Width(), 36);
    EXPECT_EQ(Sprite(button).Height(), 26);
    button.OnPress(false);
    EXPECT_EQ(Sprite(button).Width(), 40);
    EXPECT_EQ(Sprite(button).Height(), 30);
}

TEST_F(ImageButton, PicturesChangedAtRunTimeShowOnTheNextRelease) {
    auto& button = Make();
    Frames(1);
    // Changing the name does not by itself redraw the button; the press and release that follow
    // bring the new picture up.
    button.NormalSpriteName = "sound_off";
    button.OnPress(true);
    button.OnPress(false);
    EXPECT_EQ(Sprite(button).SpriteName(), "sound_off");
}

TEST_F(ImageButton, NeverStaysPressedAfterBeingDisabledOrAfterAPause) {
    auto& button = Make();
    Frames(1);
    button.OnPress(true);
    // No release is sent here. The button has to return to the normal picture through being
    // switched off and on, as a release may never reach a disabled object.
    button.GetSceneObject().SetActive(false);
    button.GetSceneObject().SetActive(true);
    EXPECT_EQ(Sprite(button).SpriteName(), "normal") << "disabled before the release";

    button.OnPress(true);
    runner.SendPause(true);
    EXPECT_EQ(Sprite(button).SpriteName(), "pressed") << "pausing itself changes nothing";
    // Again without a release: the picture is put back on resume, not when the pause begins.
    runner.SendPause(false);
    EXPECT_EQ(Sprite(button).SpriteName(), "normal") << "resuming shows the normal picture";
}

TEST_F(ImageButton, WithoutASpriteWidgetLogsAndDoesNothing) {
    engine::LogCapture log;
    auto& button = Make(/*withSprite=*/false);
    Frames(1);
    EXPECT_TRUE(log.Contains("UIImageButtonSimple: 'Sound' has no UISprite to show its pictures."));
    // Both calls must return without touching a sprite, because the handle is still empty, as the
    // last check shows.
    button.OnPress(true);
    button.OnPress(false);
    EXPECT_FALSE(button.TargetUiSprite);
}

TEST_F(ImageButton, TouchPressAndReleaseThroughTheUICamera) {
    auto& button = Make();
    Frames(1);
    const engine::Vector2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    // Down and up carry the same finger number, 3, so the release is matched to this press. A
    // frame runs between them because the queued touch takes effect when a frame is processed.
    engine::Input::QueueTouchDown(3, centre);
    Frames(1);
    EXPECT_EQ(Sprite(button).SpriteName(), "pressed");
    engine::Input::QueueTouchUp(3, centre);
    Frames(1);
    EXPECT_EQ(Sprite(button).SpriteName(), "normal");
}

TEST_F(ImageButton, SimpleButtonBesideItClicksOncePerTap) {
    auto& image = Make();
    // Both components sit on one object and share its collider, so a single tap reaches both: the
    // image swaps and the simple button raises Click.
    auto& button = image.GetSceneObject().AddComponent<UIButtonSimple>();
    std::vector<UIButtonSimpleBase*> senders;
    auto heard = button.Click.Subscribe([&](UIButtonSimpleBase& sender) { senders.push_back(&sender); });
    Frames(1);
    const engine::Vector2 centre(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
    engine::Input::QueueTouchDown(0, centre);
    // Holding the finger for two frames, and running two more after the release, shows that the
    // click is raised once per tap and not once per frame.
    Frames(2);
    engine::Input::QueueTouchUp(0, centre);
    Frames(2);
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], &button);
    EXPECT_EQ(Sprite(image).SpriteName(), "normal");
}
