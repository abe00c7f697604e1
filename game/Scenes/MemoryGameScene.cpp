// The memory activity: its page, the card template and the grids of a visit.
#include "game/Scenes/MemoryGameScene.h"

#include "QuillfernLib/Pages/Widgets/UIButtonSimple.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/MemoryGame/Card.h"
#include "game/Scenes/SceneKit.h"

namespace game::Scenes {

namespace {

constexpr const char* kCardsAtlas = "Art/MemoryGame/Cards";
constexpr int kCardWidth = 300;
constexpr int kCardHeight = 380;
constexpr float kCardBodyScale = 0.94f;
constexpr int kPictureSize = 250;
constexpr int kCardDepth = 10;

}  // namespace

std::shared_ptr<engine::Prefab> MemoryCardTemplate() {
    return engine::Prefab::Make("Card", [](engine::SceneObject& root) {
        auto& card = root.AddComponent<Card>();
        engine::UISprite& background = AddSprite(root, "Background", kCardsAtlas, Card::BackSprite, {0, 0}, kCardDepth,
                                                 {float(kCardWidth), float(kCardHeight)});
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
        card.ButtonSimple =
            engine::Handle<QuillfernLib::Pages::UIButtonSimple>(root.AddComponent<QuillfernLib::Pages::UIButtonSimple>());
    });
}

std::vector<MemoryGameTask> MemoryGameTasks() { return {{2, 2}, {3, 2}, {4, 2}}; }

}  // namespace game::Scenes
