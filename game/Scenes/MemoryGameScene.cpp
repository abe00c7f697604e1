// The memory activity: its page, the card template, the grids of a visit, and the page's progress bar
// and hint hand.
#include "game/Scenes/MemoryGameScene.h"

#include <algorithm>

#include "QuillfernLib/HandHint/TapHandHint.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/ProgressTools/Widgets/ProgressBar.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UIStretch.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/MemoryGame/MemoryGamePage.h"
#include "game/Pages/MemoryGame/Pieces/Card.h"
#include "game/Scenes/NavigationButtons.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scenes/ProgressBarScene.h"
#include "game/Scenes/SceneKit.h"
#include "game/Scenes/TapHand.h"
#include "game/TasksManagers/MemoryTasksManager.h"

namespace game::Scenes {

namespace {

using QuillfernLib::ProgressTools::ProgressBar;

constexpr const char* kCardsAtlas = "Art/MemoryGame/Cards";

constexpr int kCardWidth = 300;
constexpr int kCardHeight = 380;
constexpr float kCardBodyScale = 0.94f;
constexpr int kPictureSize = 250;

// Depths within the page's panel: background 0, cards, the progress bar (36) and home button (50),
// the hand in front of everything.
constexpr int kCardDepth = 10;
constexpr int kHandDepth = 60;

// The progress bar's default distance from the top edge, as a fraction of the screen height.
constexpr float kProgressScreenOffset = 0.02f;

// The free area for the grid: below the hanging stars with a gap (a popping star grows into it),
// above a small bottom margin, and narrow enough that the widest grid keeps clear of the home button.
constexpr float kGapBelowStars = 28.0f;
constexpr float kBottomMargin = 0.03f;
constexpr float kGridWidth = 0.8f;

void AddTapHand(engine::SceneObject& page, MemoryGamePage& memory) {
    memory.TapHandHint = engine::Handle<QuillfernLib::HandHint::TapHandHint>(
        game::Scenes::AddTapHand(page, "Hint", kHandDepth, {200, 200}));
}

}  // namespace

std::shared_ptr<engine::Prefab> MemoryCardTemplate() {
    return engine::Prefab::Make("Card", [](engine::SceneObject& root) {
        auto& card = root.AddComponent<Card>();
        engine::UISprite& background = AddSprite(root, "Background", kCardsAtlas, Card::BackSprite, {0, 0},
                                                 kCardDepth, {float(kCardWidth), float(kCardHeight)});
        background.GetTransform().SetLocalScale({kCardBodyScale, kCardBodyScale, 1.0f});
        // The picture comes with each Init; the face is hidden until the card is turned.
        engine::SceneObject& itemObject = AddObject(background.GetSceneObject(), "Item");
        auto& item = itemObject.AddComponent<engine::UITexture>();
        item.SetDepth(kCardDepth + 1);
        item.SetDimensions(kPictureSize, kPictureSize);
        itemObject.SetActive(false);
        card.Background = engine::Handle<engine::UISprite>(background);
        card.Item = engine::Handle<engine::UITexture>(item);
        card.Collider = engine::Handle<engine::BoxCollider>(
            AddCollider(root, {kCardWidth * kCardBodyScale, kCardHeight * kCardBodyScale}));
        card.ButtonSimple = engine::Handle<QuillfernLib::Pages::UIButtonSimple>(
            root.AddComponent<QuillfernLib::Pages::UIButtonSimple>());
    });
}

std::vector<MemoryGameTask> MemoryGameTasks() {
    return {{2, 2}, {3, 2}, {4, 2}};
}

MemoryGridArea MemoryGridAreaFor(int screenHeight, int starHeight) {
    const float h = static_cast<float>(std::max(screenHeight, 1));
    const float top = h - (kProgressScreenOffset * h + static_cast<float>(starHeight) + kGapBelowStars);
    const float bottom = kBottomMargin * h;
    MemoryGridArea area;
    area.ContainerSize = {kGridWidth, std::max(top - bottom, 0.0f) / h};
    area.ContainerLeftTopOffset = {0.0f, ((top + bottom) * 0.5f - h * 0.5f) / h};
    return area;
}

void BuildMemoryGamePage(engine::SceneObject& page, Application&) {
    auto& memory = page.AddComponent<MemoryGamePage>();
    auto manager = std::make_shared<MemoryTasksManager>();
    manager->GameTasks = MemoryGameTasks();
    memory.ShapesGameTasksManager = manager;

    engine::UITexture& background = AddPicture(page, "Background", "Art/Backgrounds/memory", {0, 0}, 0);
    auto& cover = background.GetSceneObject().AddComponent<engine::UIStretch>();
    cover.StretchStyle = engine::UIStretch::Style::FillKeepingRatio;
    cover.InitialSize = {1920.0f, 1200.0f};

    engine::SceneObject& cards = AddObject(page, "Cards");
    memory.CardsContainer = engine::Handle<engine::Transform>(cards.GetTransform());
    memory.CardTemplate = engine::ComponentTemplate<Card>{MemoryCardTemplate()};

    // The page sets the number of steps: one per grid of the visit.
    ProgressBar& bar = AddProgressBar(page, 0);
    memory.ProgressBar = engine::Handle<ProgressBar>(bar);
    auto* star = bar.ProgressItemTemplate.Specimen();
    const MemoryGridArea area = MemoryGridAreaFor(engine::Screen::height(), star ? star->GetHeight() : 0);
    memory.ContainerLeftTopOffset = area.ContainerLeftTopOffset;
    memory.ContainerSize = area.ContainerSize;
    memory.HomeButton = engine::Handle<engine::SceneObject>(AddHomeButton(page));
    AddTapHand(page, memory);
}

}  // namespace game::Scenes
