#include "game/Scenes/ChildLockTemplate.h"

#include "QuillfernLib/ChildLock/Widgets/UIChildLockBannerBalloon.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UISprite.h"
#include "game/Scenes/SceneKit.h"

namespace game::Scenes {

namespace {
const char* const kAtlas = "Art/Common/ChildLock";
// Above every page and pop-up, below the splash screen.
constexpr int kBalloonDepth = 80;
// The picture's centre seen from the tip of its tail, which the artwork puts 12 % in from the left
// and 2 % down from the top of its 380 x 250 pixels.
const engine::Vector2 kBodyCentre{(0.5f - 0.12f) * 380.0f, -(0.5f - 0.02f) * 250.0f};
}  // namespace

std::shared_ptr<engine::Prefab> ChildLockBalloonTemplate() {
    return engine::Prefab::Make("ChildLockBalloon", [](engine::SceneObject& root) {
        root.AddComponent<engine::UIPanel>().SetDepth(kBalloonDepth);
        auto& balloon = root.AddComponent<QuillfernLib::ChildLock::UIChildLockBannerBalloon>();
        // The balloon's origin is the tip of its tail, so the balloon hangs from the button's edge
        // with its body turned away from the button's corner, into the screen, whichever the corner.
        engine::UISprite& background =
            AddSprite(root, "Background", kAtlas, "balloon", kBodyCentre, 0, {380, 250});
        // The countdown sits in the middle of the body.
        engine::SceneObject& text = AddObject(root, "Text", {kBodyCentre.x, kBodyCentre.y - 22.0f});
        engine::UISprite& seconds = AddSprite(text, "Seconds", kAtlas, "3", {-100, 0}, 2, {68, 90});
        engine::UISprite& suffix = AddSprite(text, "Suffix", kAtlas, "plural_suffix", {50, 0}, 2, {180, 60});
        balloon.Background = engine::Handle<engine::Transform>(background.GetTransform());
        balloon.Text = engine::Handle<engine::Transform>(text.GetTransform());
        balloon.Seconds = engine::Handle<engine::UISprite>(seconds);
        balloon.Suffix = engine::Handle<engine::UISprite>(suffix);
    });
}

}  // namespace game::Scenes
