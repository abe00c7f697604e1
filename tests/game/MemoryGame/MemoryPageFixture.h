#pragma once
// The memory page as the game's scene builds it, in a small game with a start page, the first
// activity (the memory page's next game) and a rewards page that records how it was reached.

#include <any>
#include <optional>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/HandHint/TapHandHint.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/ProgressTools/Widgets/ProgressBar.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UISprite.h"
#include "game/Pages/MemoryGame/MemoryGamePage.h"
#include "game/Scenes/MemoryGameScene.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scripts/OptionsProvider.h"
#include "game/TasksManagers/MemoryTasksManager.h"
#include "game/TasksManagers/RewardsPageNavigationArgs.h"
#include "tests/game/MemoryGame/MemoryFixture.h"

namespace memorytest {

class RewardsRecorder : public QuillfernLib::Pages::PageBase {
  public:
    std::vector<std::any> Arrivals;
    std::vector<float> ArrivalTimes;
    void OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) override {
        Arrivals.push_back(arg);
        ArrivalTimes.push_back(engine::Time::time());
        PageBase::OnNavigatedTo(arg);
    }
};

inline GameSetup PageSetup() {
    GameSetup setup;
    setup.catalogue = R"({
      "shapes": {"circle": ["ball", "clock", "coin"], "square": ["dice", "gift"], "triangle": ["tent", "cheese"],
                 "star": ["starfish"], "heart": ["heart_box"]},
      "blackList": [], "invalidPositions": {}, "thinObjects": ["coin"]
    })";
    setup.clipLengths = {{"memory_intro", 2.0f}, {"memory_finish", 1.5f}};
    return setup;
}

struct MemoryPageGame : Game {
    engine::Handle<game::MemoryGamePage> page;
    engine::Handle<RewardsRecorder> rewards;

    explicit MemoryPageGame(GameSetup setup = PageSetup())
        : Game(std::move(setup), [](engine::SceneObject& stage) {
              engine::SceneObject& root = *stage.Parent();
              engine::SceneObject& memory = engine::SceneObject::Create("MemoryGame", &root);
              memory.AddComponent<engine::UIPanel>().SetDepth(3);
              game::Scenes::BuildMemoryGamePage(memory, *root.GetComponent<game::Application>());
              engine::SceneObject& learn = engine::SceneObject::Create("LearnGame", &root);
              learn.AddComponent<engine::UIPanel>().SetDepth(2);
              learn.AddComponent<game::PlainPage>();
              engine::SceneObject& rewardsPage = engine::SceneObject::Create("Rewards", &root);
              rewardsPage.AddComponent<engine::UIPanel>().SetDepth(4);
              rewardsPage.AddComponent<RewardsRecorder>();
              game::Scenes::ConnectPages(root, *root.GetComponent<game::Application>());
          }) {
        page = engine::Handle<game::MemoryGamePage>(
            root->Find("MemoryGame")->GetComponent<game::MemoryGamePage>());
        rewards = engine::Handle<RewardsRecorder>(root->Find("Rewards")->GetComponent<RewardsRecorder>());
        Seconds(1.5f);  // the start page has arrived
    }

    std::shared_ptr<game::MemoryTasksManager> Manager() const {
        return std::dynamic_pointer_cast<game::MemoryTasksManager>(page->ShapesGameTasksManager);
    }
    QuillfernLib::ProgressTools::ProgressBar& Bar() const { return *page->ProgressBar; }
    QuillfernLib::HandHint::TapHandHint& Hand() const { return *page->TapHandHint; }
    int RewardsCount() const { return game::Application::Game()->AppOptions->RewardsCount(); }

    // Navigates to the memory page; returns when OnNavigatedTo has run (the slide is still on).
    void Open() {
        QuillfernLib::Application::EntryPointBase::NavigationController->NavitageTo(page->GetLink());
        Frame();
    }
    // Navigates to the memory page and waits until the activity has started (its intro begins);
    // StartedAt is that frame's time.
    void OpenAndStart() {
        const int intros = CountStarted(page->ShapesGameTasksManager ? IntroName() : "");
        Open();
        for (int i = 0; i < 60 && CountStarted(IntroName()) == intros; ++i) Frame();
        StartedAt = engine::Time::time();
    }
    std::string IntroName() const {
        auto manager = std::dynamic_pointer_cast<game::MemoryTasksManager>(page->ShapesGameTasksManager);
        return manager ? manager->GetIntroSoundName() : std::string();
    }
    float StartedAt = 0.0f;
    // Back to the start page, until it has loaded (its loaded event runs the start-up step again).
    void GoHome() {
        QuillfernLib::Application::EntryPointBase::NavigationController->GoToStartPage();
        Seconds(2.0f);
    }

    std::vector<game::Card*> Cards() const {
        std::vector<game::Card*> out;
        for (const auto& c : page->Cards) out.push_back(c.Get());
        return out;
    }
    // The two cards of each answer, in the order of Cards.
    std::map<std::string, std::vector<game::Card*>> Pairs() const {
        std::map<std::string, std::vector<game::Card*>> out;
        for (game::Card* c : Cards()) out[c->Answer].push_back(c);
        return out;
    }
    // Two cards that do not belong together.
    std::pair<game::Card*, game::Card*> WrongPair() const {
        const auto pairs = Pairs();
        return {pairs.begin()->second[0], std::next(pairs.begin())->second[0]};
    }

    // A finger tap on the card's centre, as a child makes it: down in one frame, up in the next.
    void Tap(const game::Card& card) {
        const engine::Vector2 at = engine::UICamera::WorldToScreenPoint(card.GetTransform().Position());
        engine::Input::QueueTouchDown(0, at);
        Frame();
        engine::Input::QueueTouchUp(0, at);
        Frame();
    }
    // Opens both cards of one pair and waits until they have vanished and, for a grid's last pair,
    // the next grid has popped in (0.6 s turn, 0.4 s vanish, 500 ms, 0.4 s pop-in).
    void SolvePair(const std::vector<game::Card*>& pair) {
        Tap(*pair[0]);
        Seconds(0.7f);
        Tap(*pair[1]);
        Seconds(2.2f);
    }
    void SolveGrid() {
        for (const auto& [answer, pair] : Pairs()) {
            if (!pair[0]->IsSolved) SolvePair(pair);
        }
    }
};

}  // namespace memorytest
