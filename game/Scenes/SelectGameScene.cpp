// The game selection: the five activities as big picture buttons along the rainbow, the rewards
// room in the bottom-right corner and the way back to the start menu in the top-left one.
#include "QuillfernLib/Layout/Widgets/Scaler.h"
#include "QuillfernLib/Pages/Widgets/UIButtonGoBack.h"
#include "QuillfernLib/Pages/Widgets/UIButtonNavigateTo.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/SelectGame/MenuButtonLockable.h"
#include "game/Pages/SelectGame/SelectGamePage.h"
#include "game/Scenes/NavigationButtons.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scenes/SceneKit.h"

namespace game::Scenes {

namespace {

struct ActivityButton {
    const char* name;
    const char* sprite;
    engine::Vector2 position;  // in the 1920 x 1200 design, from its centre
};

// A gentle arc under the rainbow, the middle one highest; the row spans 1740 of the 1920 design
// pixels, so it fits every screen from 4:3 to 21:9 once the design is scaled to fit.
constexpr ActivityButton kButtons[] = {
    {"LearnButton", "learn", {-700.0f, -60.0f}},   {"SortButton", "sort", {-350.0f, 40.0f}},
    {"IdentifyButton", "identify", {0.0f, 80.0f}}, {"FindButton", "find", {350.0f, 40.0f}},
    {"MemoryButton", "memory", {700.0f, -60.0f}},
};
constexpr float kButtonSize = 330.0f;

}  // namespace

void BuildSelectGamePage(engine::SceneObject& page, Application&) {
    auto& selection = page.AddComponent<SelectGamePage>();

    auto& background = AddPicture(page, "Background", "Art/Backgrounds/select_game", {0, 0}, 0);
    auto& fill = background.GetSceneObject().AddComponent<engine::UIStretch>();
    fill.StretchStyle = engine::UIStretch::Style::FillKeepingRatio;
    fill.InitialSize = {1920.0f, 1200.0f};

    engine::SceneObject& buttons = AddObject(page, "Buttons");
    auto& scaler = buttons.AddComponent<QuillfernLib::Layout::Scaler>();
    scaler.IsUniform = true;
    scaler.SourceSize = {1920.0f, 1200.0f};
    int depth = 10;
    for (const ActivityButton& b : kButtons) {
        engine::UISprite& sprite = AddSprite(buttons, b.name, "Art/SelectGame/SelectGame", b.sprite,
                                             b.position, depth, {kButtonSize, kButtonSize});
        depth += 2;
        AddCollider(sprite.GetSceneObject());
        // Its navigate-to button is added on the first frame, aimed at the activity (set when every
        // page exists).
        sprite.GetSceneObject().AddComponent<MenuButtonLockable>();
    }

    engine::SceneObject& rewards =
        AddCornerButton(page, "RewardsButton", "rewards", QuillfernLib::Layout::Position::RightBottom, 58.0f);
    rewards.AddComponent<QuillfernLib::Pages::UIButtonNavigateTo>();
    selection.RewardsButton = engine::Handle<engine::SceneObject>(rewards);

    engine::SceneObject& back =
        AddCornerButton(page, "BackButton", "back", QuillfernLib::Layout::Position::LeftTop);
    back.AddComponent<QuillfernLib::Pages::UIButtonGoBack>();
}

}  // namespace game::Scenes
