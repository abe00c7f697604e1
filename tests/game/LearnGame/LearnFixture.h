#pragma once
// The learn activity's pieces and page in a small running game (the memory tests' game: the entry
// point with a made-up catalogue, blank pictures and silent clips, on simulated time).

#include <any>
#include <string>
#include <vector>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/HandHint/DragHandHint.h"
#include "QuillfernLib/Input/Pointer.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UICamera.h"
#include "game/Pages/LearnGame/Box.h"
#include "game/Pages/LearnGame/LearnGamePage.h"
#include "game/Pages/LearnGame/RobotContainer.h"
#include "game/Pages/LearnGame/RobotHead.h"
#include "game/Pages/LearnGame/RobotLever.h"
#include "game/Pages/LearnGame/Shape.h"
#include "game/Scenes/LearnGameScene.h"
#include "game/Scenes/PageBuilders.h"
#include "game/Scripts/OptionsProvider.h"
#include "tests/game/MemoryGame/MemoryFixture.h"

namespace learntest {

using memorytest::Game;
using memorytest::GameSetup;
using QuillfernLib::Input::Pointer;
using QuillfernLib::Input::PointerActionEnum;

// circle (ball, clock, coin), square (dice, gift); coin is thin.
inline GameSetup LearnSetup() {
    GameSetup setup;
    setup.catalogue = R"({
      "shapes": {"circle": ["ball", "clock", "coin"], "square": ["dice", "gift"]},
      "blackList": [], "invalidPositions": {}, "thinObjects": ["coin"]
    })";
    setup.clipLengths = {{"RobotVoiceOver/learning_intro", 2.0f}, {"RobotVoiceOver/object", 1.0f}};
    return setup;
}

class RewardsRecorder : public QuillfernLib::Pages::PageBase {
  public:
    std::vector<float> ArrivalTimes;
    void OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) override {
        ArrivalTimes.push_back(engine::Time::time());
        PageBase::OnNavigatedTo(arg);
    }
};

struct LearnGame : Game {
    engine::Handle<game::LearnGamePage> page;
    engine::Handle<RewardsRecorder> rewards;

    explicit LearnGame(GameSetup setup = LearnSetup(), int eachShapeCount = 2)
        : Game(std::move(setup), [eachShapeCount](engine::SceneObject& stage) {
              engine::SceneObject& root = *stage.Parent();
              engine::SceneObject& learn = engine::SceneObject::Create("LearnGame", &root);
              learn.AddComponent<engine::UIPanel>().SetDepth(3);
              game::Scenes::BuildLearnGamePage(learn, *root.GetComponent<game::Application>());
              learn.GetComponent<game::LearnGamePage>()->EachShapeCount = eachShapeCount;
              engine::SceneObject& rewardsPage = engine::SceneObject::Create("Rewards", &root);
              rewardsPage.AddComponent<engine::UIPanel>().SetDepth(4);
              rewardsPage.AddComponent<RewardsRecorder>();
              game::Scenes::ConnectPages(root, *root.GetComponent<game::Application>());
          }) {
        page =
            engine::Handle<game::LearnGamePage>(root->Find("LearnGame")->GetComponent<game::LearnGamePage>());
        rewards = engine::Handle<RewardsRecorder>(root->Find("Rewards")->GetComponent<RewardsRecorder>());
        Seconds(1.5f);
    }

    // Navigates to the page and waits until the activity has started (the pieces are on their way).
    void Open() {
        QuillfernLib::Application::EntryPointBase::NavigationController->NavitageTo(page->GetLink());
        for (int i = 0; i < 120 && page->Shapes.empty(); ++i) Frame();
    }
    // Open, and wait until the pieces have arrived (3 s slide).
    void OpenAndSettle() {
        Open();
        Seconds(3.2f);
    }
    void GoHome() {
        QuillfernLib::Application::EntryPointBase::NavigationController->GoToStartPage();
        Seconds(2.0f);
    }
    // Whether a clip of that name is being heard now (started and not yet stopped).
    bool Playing(const std::string& name) const {
        int playing = 0;
        for (const auto& e : device.Events()) {
            if (e.clip != name) continue;
            if (e.kind == engine::AudioEventKind::Started) ++playing;
            if (e.kind == engine::AudioEventKind::Stopped && e.started) --playing;
        }
        return playing > 0;
    }
    int RewardsCount() const { return game::Application::Game()->AppOptions->RewardsCount(); }

    game::RobotLever& Lever() const { return *page->Robot()->Lever; }
    game::RobotHead& Head() const { return *page->Robot()->Head; }
    QuillfernLib::HandHint::DragHandHint& Hand() const { return *page->DragHandHint; }
    std::vector<game::Shape*> Pieces() const {
        std::vector<game::Shape*> out;
        for (const auto& s : page->Shapes) out.push_back(s.Get());
        return out;
    }

    static engine::Vector3 Screen(const engine::Vector3& world) {
        const engine::Vector2 s = engine::UICamera::WorldToScreenPoint(world);
        return {s.x, s.y, 0.0f};
    }
    static engine::Vector3 Centre(const game::Shape& piece) {
        return Screen(piece.Collider->WorldBounds().Center());
    }
    // One report of the manipulation reporter with a single finger.
    void Report(int id, PointerActionEnum action, const engine::Vector3& screen) {
        page->OnManipulated({Pointer(id, action, screen, {0, 0})});
    }
    // A finger takes the piece, moves to `to` (screen) in a few steps, and lifts.
    void DragTo(const game::Shape& piece, const engine::Vector3& to, bool lift = true) {
        const engine::Vector3 from = Centre(piece);
        Report(0, PointerActionEnum::Down, from);
        for (int i = 1; i <= 6 && page->ActivShape; ++i) {
            Report(0, PointerActionEnum::Move, from + (to - from) * (static_cast<float>(i) / 6.0f));
            Frame();
        }
        if (lift && page->ActivShape) page->OnManipulated({});
    }
    // Drags the piece into the current box.
    void Load(const game::Shape& piece) {
        DragTo(piece, Screen(page->CurrentBox->Silhouette->GetTransform().Position()));
    }
    // Pulls the lever as a swipe does (the lever's own clip then reports its low point).
    void PullLever() {
        Lever().Drag({100, 500});
        Lever().Drag({100, 400});
    }
    // From a pulled lever with a full box to the box parked and the next box waiting.
    void RunTransformation() {
        PullLever();
        Seconds(16.0f);
    }
};

}  // namespace learntest
