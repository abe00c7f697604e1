/*
 * Builds a small live UI scene around the child lock, in which tests press buttons and step time
 * by hand. SetUp lays down the scene and a page; Button() then hangs a button on that page, gives
 * it the shared balloon template and counts its clicks in a map. A press creates the balloon, and
 * the static helpers read it through the banner record of UIButtonLockableBase. Time moves when a
 * test calls Frame(), Seconds() or Until(), so a test usually makes its buttons, steps a frame and
 * then presses.
 */
#pragma once
// A UI scene for the child lock: a UI camera, a UI root, locked buttons with sprite widgets and box
// colliders, and a balloon template built the way the game's scenes build it.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/ChildLock/Widgets/UIButtonLockable.h"
#include "QuillfernLib/ChildLock/Widgets/UIChildLockBannerBalloon.h"
#include "QuillfernLib/Timer/DispatcherTimer.h"
#include "engine/core/Destroy.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/render/UIAtlas.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "tests/support/GameFrames.h"

namespace locktest {

using QuillfernLib::ChildLock::UIButtonLockable;
using QuillfernLib::ChildLock::UIButtonLockableBase;
using QuillfernLib::ChildLock::UIChildLockBannerBalloon;

// Pixel sizes of the balloon's sprites: every one differs, so a resize to the sprite shows which.
struct SpriteSize {
    const char* name;
    int width;
    int height;
};
inline constexpr SpriteSize kBalloonSprites[] = {
    {"1", 10, 30},       {"2", 12, 31}, {"3", 14, 32}, {"singular_suffix", 50, 20}, {"plural_suffix", 60, 21},
    {"balloon", 64, 48},
};

inline std::shared_ptr<engine::UIAtlas> BalloonAtlas() {
    auto texture = engine::Texture2D::Create(256, 64, {255, 255, 255, 255});
    std::vector<std::shared_ptr<engine::Sprite>> sprites;
    // Left edge of the next sprite. The sprites lie side by side at 0, 10, 22, 36, 86 and 146 and
    // end at 210, which fits the 256 pixel texture; a wider set needs a wider texture.
    float x = 0.0f;
    for (const auto& s : kBalloonSprites) {
        sprites.push_back(engine::Sprite::Create(texture, {x, 0.0f, float(s.width), float(s.height)},
                                                 {0.5f, 0.5f}, 100, engine::Vector4(0), s.name));
        x += float(s.width);
    }
    return std::make_shared<engine::UIAtlas>(texture, sprites, "ChildLockAtlas");
}

// The balloon template: a panel and the balloon component on the root; "Background" with the
// balloon picture; "Text" holding the digit "Seconds" and the word "Suffix".
template <class Balloon = UIChildLockBannerBalloon>
std::shared_ptr<engine::Prefab> BalloonTemplate(bool withPanel = true, int layer = 0,
                                                std::string name = "ChildLockBalloon") {
    auto atlas = BalloonAtlas();
    // Captures by value because the builder can run after this function has returned. The shared
    // pointer keeps the atlas alive as long as the prefab holds the builder.
    return engine::Prefab::Make(std::move(name), [atlas, withPanel, layer](engine::SceneObject& root) {
        root.SetLayer(layer);
        if (withPanel) root.AddComponent<engine::UIPanel>();
        // The type comes from the template parameter, so a test can ask for a subclass and get an
        // otherwise identical balloon.
        auto& balloon = root.AddComponent<Balloon>();
        engine::SceneObject& background = engine::SceneObject::Create("Background", &root);
        auto& picture = background.AddComponent<engine::UISprite>();
        picture.SetAtlas(atlas);
        picture.SetSpriteName("balloon");
        picture.MakePixelPerfect();
        engine::SceneObject& text = engine::SceneObject::Create("Text", &root);
        auto& seconds = engine::SceneObject::Create("Seconds", &text).AddComponent<engine::UISprite>();
        // No sprite name is set here or on the suffix: both stay empty until a countdown fills
        // them, which tests use to tell that none has started.
        seconds.SetAtlas(atlas);
        auto& suffix = engine::SceneObject::Create("Suffix", &text).AddComponent<engine::UISprite>();
        suffix.SetAtlas(atlas);
        suffix.GetTransform().SetLocalPosition({30.0f, 0.0f, 0.0f});
        // The balloon works through these four references, so they are wired to the objects just
        // built under the same root.
        balloon.Background = &background.GetTransform();
        balloon.Text = &text.GetTransform();
        balloon.Seconds = &seconds;
        balloon.Suffix = &suffix;
    });
}

class ChildLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Screen and input are static and outlive a test, so they are reset before the scene is
        // built as well as after the test.
        engine::Screen::ResetForTests();
        engine::Input::Reset();
        engine::Time::SetMaximumDeltaTime(0.1f);
        engine::SceneObject& cameraObject = runner.GetScene().CreateRoot("UICamera");
        cameraObject.AddComponent<engine::Camera>();
        cameraObject.AddComponent<engine::UICamera>();
        root = &runner.GetScene().CreateRoot("UIRoot");
        root->AddComponent<engine::UIRoot>();
        page = &engine::SceneObject::Create("Page", root);
        // Depth 5 gives the page a known place in the panel order, against which the balloon's
        // depth can be judged.
        page->AddComponent<engine::UIPanel>().SetDepth(5);
        balloonTemplate = BalloonTemplate();
    }
    void TearDown() override {
        engine::Input::Reset();
        engine::Screen::ResetForTests();
    }

    // A locked button of 200 x 100 units centred at `at` (units from the screen centre).
    UIButtonLockable& Button(const std::string& name, engine::Vector2 at, bool locked = true) {
        engine::SceneObject& o = engine::SceneObject::Create(name, page);
        o.GetTransform().SetLocalPosition({at, 0.0f});
        auto& sprite = o.AddComponent<engine::UISprite>();
        sprite.SetDimensions(200, 100);
        o.AddComponent<engine::BoxCollider>().SetSize({200.0f, 100.0f, 0.0f});
        auto& button = o.AddComponent<UIButtonLockable>();
        button.UseChildLock = locked;
        button.ChildLockTemplate = balloonTemplate;
        // Pointers to std::map entries stay valid while other entries are added, so the handler
        // can keep this one. It dangles if the map is cleared while the button lives. Two buttons
        // of one name share a counter.
        auto* counter = &clicks[name];
        subscriptions +=
            button.Click.Subscribe([counter](QuillfernLib::Pages::UIButtonSimpleBase&) { ++*counter; });
        return button;
    }

    void Frame() { frames.Frame(); }
    void Frames(int n) { frames.Frames(n); }
    void Seconds(float s) { frames.Seconds(s); }
    // Steps until `t` seconds have passed since the test began.
    void Until(float t) { frames.Until(t); }

    static UIChildLockBannerBalloon* Balloon() {
        // Null both when there is no banner and when the banner is of another kind.
        return dynamic_cast<UIChildLockBannerBalloon*>(UIButtonLockableBase::CurrentBanner());
    }
    static std::string SecondsShown() {
        auto* b = Balloon();
        // Falls back to an empty string, so a missing balloon shows up as a failed comparison
        // instead of a crash.
        return b && b->Seconds ? b->Seconds->SpriteName() : "";
    }
    static std::string SuffixShown() {
        auto* b = Balloon();
        return b && b->Suffix ? b->Suffix->SpriteName() : "";
    }
    static float Scale(const UIButtonLockable& b) { return b.GetTransform().LocalScale().x; }

    engine::Runner runner;
    // Built from the runner, so it has to be declared after it.
    testsupport::GameFrames frames{runner};
    engine::SceneObject* root = nullptr;
    engine::SceneObject* page = nullptr;
    std::shared_ptr<engine::Prefab> balloonTemplate;
    std::map<std::string, int> clicks;

  public:
    // Declared last and therefore destroyed first, before the click counters and the runner that
    // its handlers depend on.
    engine::Subscriptions subscriptions;
};

}  // namespace locktest
