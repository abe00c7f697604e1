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
}  // namespace

std::shared_ptr<engine::Prefab> ChildLockBalloonTemplate() {
    return engine::Prefab::Make("ChildLockBalloon", [](engine::SceneObject& root) {
        root.AddComponent<engine::UIPanel>().SetDepth(kBalloonDepth);
        auto& balloon = root.AddComponent<QuillfernLib::ChildLock::UIChildLockBannerBalloon>();
        engine::UISprite& background =
            AddSprite(root, "Background", kAtlas, "balloon", {0, 0}, 0, {380, 250});
        // The balloon's body lies below its tail; the countdown sits in the middle of the body.
        engine::SceneObject& text = AddObject(root, "Text", {0, -22});
        engine::UISprite& seconds = AddSprite(text, "Seconds", kAtlas, "3", {-100, 0}, 2, {68, 90});
        engine::UISprite& suffix = AddSprite(text, "Suffix", kAtlas, "plural_suffix", {50, 0}, 2, {180, 60});
        balloon.Background = engine::Handle<engine::Transform>(background.GetTransform());
        balloon.Text = engine::Handle<engine::Transform>(text.GetTransform());
        balloon.Seconds = engine::Handle<engine::UISprite>(seconds);
        balloon.Suffix = engine::Handle<engine::UISprite>(suffix);
    });
}

}  // namespace game::Scenes
