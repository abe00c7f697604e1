#pragma once
// The find page as the game's scene builds it, in a small game (the memory tests' one: a resource
// loader that makes everything on the spot) with the first activity as its next game and a rewards
// page that records how it was reached. The layout and the catalogue are the test's, or the game's
// own data files.

#include <algorithm>
#include <any>
#include <set>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/HandHint/TapHandHint.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "engine/animation/Animator.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITexture.h"
#include "game/Pages/FindGame/FindGamePage.h"
#include "game/Pages/FindGame/HidenAnswerItem.h"
#include "game/Scenes/FindGameScene.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scripts/OptionsProvider.h"
#include "game/Scripts/ShapesTasks.h"
#include "game/TasksManagers/FindTasksManager.h"
#include "tests/game/MemoryGame/MemoryFixture.h"
#include "tests/game/MemoryGame/MemoryPageFixture.h"
#include "tests/game/Scripts/AssetSources.h"

namespace findtest {

using memorytest::GameSetup;
using memorytest::RewardsRecorder;

// A picture of four groups: "high" takes no food, "low" no balloons, "any" takes everything, "toys" is
// only for toys. Shapes: circle (ball, clock, coin, cookie, balloon), square (dice, gift, cracker),
// triangle (tent, cheese, pizza_slice), star (starfish); "rainbow" is black-listed (and a circle).
inline const char* kSmallCatalogue = R"({
  "shapes": {"circle": ["ball", "clock", "coin", "cookie", "balloon", "rainbow"],
             "square": ["dice", "gift", "cracker"],
             "triangle": ["tent", "cheese", "pizza_slice"], "star": ["starfish"]},
  "blackList": ["rainbow"],
  "invalidPositions": {"high": ["cookie", "cracker", "cheese", "pizza_slice"], "low": ["balloon"], "any": [],
                       "toys": []},
  "thinObjects": []
})";

inline game::Scenes::FindSceneLayout SmallLayout() {
    game::Scenes::FindSceneLayout layout;
    layout.targetSlots = {{-150, 530}, {0, 530}, {150, 530}};
    for (int i = 0; i < 4; ++i) layout.itemPlaces.push_back({"high", {-600.0f + 200.0f * float(i), 300}});
    for (int i = 0; i < 4; ++i) layout.itemPlaces.push_back({"low", {-600.0f + 200.0f * float(i), -300}});
    for (int i = 0; i < 2; ++i) layout.itemPlaces.push_back({"any", {400.0f + 200.0f * float(i), 0}});
    for (int i = 0; i < 2; ++i) layout.toyPlaces.push_back({"toys", {400.0f + 200.0f * float(i), -400}});
    return layout;
}

inline GameSetup SmallSetup() {
    GameSetup setup;
    setup.catalogue = kSmallCatalogue;
    setup.clipLengths = {{"find_intro", 2.0f},
                         {"find_finish", 1.5f},
                         {"circle", 0.5f},
                         {"SoundEffects/Identify/click_shape", 0.3f}};
    return setup;
}

// The game's own catalogue and busy picture.
inline GameSetup GameDataSetup() {
    GameSetup setup = SmallSetup();
    setup.catalogue = game::test::ReadAssetText("data/Shapes.json");
    return setup;
}
inline game::Scenes::FindSceneLayout GameDataLayout() {
    return game::Scenes::FindSceneLayoutFromJson(game::test::ReadAssetText("data/FindPlaces.json"));
}

struct FindPageGame : memorytest::Game {
    engine::Handle<game::FindGamePage> page;
    engine::Handle<RewardsRecorder> rewards;

    explicit FindPageGame(GameSetup setup = SmallSetup(),
                          game::Scenes::FindSceneLayout layout = SmallLayout())
        : Game(std::move(setup), [layout](engine::SceneObject& stage) {
              engine::SceneObject& root = *stage.Parent();
              auto& app = *root.GetComponent<game::Application>();
              engine::SceneObject& find = engine::SceneObject::Create("FindGame", &root);
              find.AddComponent<engine::UIPanel>().SetDepth(3);
              game::Scenes::BuildFindGamePage(find, app, layout);
              engine::SceneObject& memory = engine::SceneObject::Create("MemoryGame", &root);
              memory.AddComponent<engine::UIPanel>().SetDepth(2);
              memory.AddComponent<game::PlainPage>();
              engine::SceneObject& rewardsPage = engine::SceneObject::Create("Rewards", &root);
              rewardsPage.AddComponent<engine::UIPanel>().SetDepth(4);
              rewardsPage.AddComponent<RewardsRecorder>();
              game::Scenes::ConnectPages(root, app);
          }) {
        page = engine::Handle<game::FindGamePage>(root->Find("FindGame")->GetComponent<game::FindGamePage>());
        rewards = engine::Handle<RewardsRecorder>(root->Find("Rewards")->GetComponent<RewardsRecorder>());
        Seconds(1.5f);  // the start page has arrived
    }

    game::FindTasksManager& Manager() const {
        return dynamic_cast<game::FindTasksManager&>(*page->ShapesGameTasksManager);
    }
    const game::ShapesTasks& Catalogue() const { return *game::Application::Game()->ShapesTasks; }
    int RewardsCount() const { return game::Application::Game()->AppOptions->RewardsCount(); }
    QuillfernLib::HandHint::TapHandHint& Hand() const { return *page->TapHandHint; }

    // Navigates to the page and waits until its intro begins; StartedAt is that frame's time.
    void OpenAndStart() {
        const int intros = CountStarted("find_intro");
        QuillfernLib::Application::EntryPointBase::NavigationController->NavitageTo(page->GetLink());
        for (int i = 0; i < 90 && CountStarted("find_intro") == intros; ++i) Frame();
        StartedAt = engine::Time::time();
    }
    float StartedAt = 0.0f;
    void GoHome() {
        QuillfernLib::Application::EntryPointBase::NavigationController->GoToStartPage();
        Seconds(2.0f);
    }

    // The places of a kind that are on screen.
    static std::vector<game::HidenAnswerItem*> Shown(const std::vector<game::FindGamePage::Place>& list) {
        std::vector<game::HidenAnswerItem*> out;
        for (const auto& p : list) {
            if (p && p->GetSceneObject().ActiveSelf()) out.push_back(p.Get());
        }
        return out;
    }
    std::vector<game::HidenAnswerItem*> ShownItems() const { return Shown(page->PosisibleItems); }
    std::vector<game::HidenAnswerItem*> ShownAll() const {
        auto all = Shown(page->PosisibleItems);
        for (auto* toy : Shown(page->PossibleToys)) all.push_back(toy);
        return all;
    }
    bool IsToy(const game::HidenAnswerItem& p) const { return p.ObjectName.rfind("toy-", 0) == 0; }
    bool OfShape(const game::HidenAnswerItem& p) const {
        const auto objects = Catalogue().GetObjectsLikeShape(page->CurrentShape);
        return std::find(objects.begin(), objects.end(), p.ObjectName) != objects.end();
    }
    std::vector<game::HidenAnswerItem*> ToFind() const {
        std::vector<game::HidenAnswerItem*> out;
        for (auto* p : ShownItems()) {
            if (OfShape(*p) && !p->IsSnapped) out.push_back(p);
        }
        return out;
    }
    std::vector<game::HidenAnswerItem*> Wrong() const {
        std::vector<game::HidenAnswerItem*> out;
        for (auto* p : ShownItems()) {
            if (!OfShape(*p) && !IsToy(*p)) out.push_back(p);
        }
        return out;
    }

    // Log lines that begin with `prefix`.
    int LoggedStartingWith(std::string_view prefix) const {
        int n = 0;
        for (const auto& line : log.Lines()) n += line.text.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    // A finger on the place's centre: down in one frame, up in the next.
    void Tap(const game::HidenAnswerItem& place) {
        TapAt(engine::UICamera::WorldToScreenPoint(place.GetTransform().Position()));
    }
    void TapAt(engine::Vector2 at, int finger = 0) {
        engine::Input::QueueTouchDown(finger, at);
        Frame();
        engine::Input::QueueTouchUp(finger, at);
        Frame();
    }
};

}  // namespace findtest
