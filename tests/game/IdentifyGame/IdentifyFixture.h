#pragma once
// The identify page as the game's scene builds it, in a small game with a start page, the activity
// offered after it (the find page) and a rewards page that records how it was reached. The
// catalogue has every shape of the button row, two or three objects each, and "clock" under both
// the circle and the square.

#include <algorithm>
#include <string>
#include <vector>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/HandHint/TapHandHint.h"
#include "QuillfernLib/Pages/Buttons/Widgets/UIButtonSimple.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/ProgressTools/Widgets/ProgressBar.h"
#include "engine/ui/BoxCollider.h"
#include "engine/ui/UICamera.h"
#include "game/Pages/IdentifyGame/IdentifyGamePage.h"
#include "game/Pages/IdentifyGame/IdentifyTasks.h"
#include "game/Pages/IdentifyGame/ShapeButton.h"
#include "game/Pages/IdentifyGame/Train.h"
#include "game/Pages/IdentifyGame/TrainWheel.h"
#include "game/Pages/IdentifyGame/Wagon.h"
#include "game/Scenes/IdentifyGameScene.h"
#include "game/Scripts/OptionsProvider.h"
#include "game/Scripts/ShapesTasks.h"
#include "tests/game/MemoryGame/MemoryPageFixture.h"

namespace identifytest {

using memorytest::Game;
using memorytest::GameSetup;
using memorytest::RewardsRecorder;

inline const char* kCatalogue = R"({
  "shapes": {"circle": ["ball", "clock", "coin"], "square": ["dice", "gift", "clock"],
             "triangle": ["tent", "cheese"], "rectangle": ["door", "book"], "oval": ["egg", "lemon"],
             "semicircle": ["taco", "bowl"], "star": ["starfish", "star_cookie"],
             "heart": ["strawberry", "heart_box"]},
  "blackList": [], "invalidPositions": {}, "thinObjects": []
})";

constexpr float kIntroSeconds = 2.0f;
constexpr float kFinishSeconds = 1.5f;
constexpr float kClickSeconds = 0.3f;

inline GameSetup IdentifySetup() {
    GameSetup setup;
    setup.catalogue = kCatalogue;
    setup.clipLengths = {{"train_intro", kIntroSeconds},
                         {"train_finish", kFinishSeconds},
                         {"SoundEffects/Identify/correct_answer_click", kClickSeconds},
                         {"SoundEffects/Identify/click_shape", kClickSeconds},
                         {"trainMoving", 3.2f}};
    return setup;
}

struct IdentifyGame : Game {
    engine::Handle<game::IdentifyGamePage> page;
    engine::Handle<RewardsRecorder> rewards;
    float StartedAt = 0.0f;

    explicit IdentifyGame(GameSetup setup = IdentifySetup())
        : Game(std::move(setup), [](engine::SceneObject& stage) {
              engine::SceneObject& root = *stage.Parent();
              auto& app = *root.GetComponent<game::Application>();
              engine::SceneObject& identify = engine::SceneObject::Create("IdentifyGame", &root);
              identify.AddComponent<engine::UIPanel>().SetDepth(3);
              game::Scenes::BuildIdentifyGamePage(identify, app);
              engine::SceneObject& find = engine::SceneObject::Create("FindGame", &root);
              find.AddComponent<engine::UIPanel>().SetDepth(2);
              find.AddComponent<game::PlainPage>();
              engine::SceneObject& rewardsPage = engine::SceneObject::Create("Rewards", &root);
              rewardsPage.AddComponent<engine::UIPanel>().SetDepth(4);
              rewardsPage.AddComponent<RewardsRecorder>();
              game::Scenes::ConnectPages(root, app);
          }) {
        page = engine::Handle<game::IdentifyGamePage>(
            root->Find("IdentifyGame")->GetComponent<game::IdentifyGamePage>());
        rewards = engine::Handle<RewardsRecorder>(root->Find("Rewards")->GetComponent<RewardsRecorder>());
        Seconds(1.5f);  // the start page has arrived
    }

    game::Train& Train() const { return *page->Train; }
    QuillfernLib::ProgressTools::ProgressBar& Bar() const { return *page->ProgressBar; }
    QuillfernLib::HandHint::TapHandHint& Hand() const { return *page->TapHandHint; }
    const game::ShapesTasks& Catalogue() const { return *game::Application::Game()->ShapesTasks; }
    int RewardsCount() const { return game::Application::Game()->AppOptions->RewardsCount(); }
    static QuillfernLib::Pages::NavigationControllerBase& Nav() {
        return *QuillfernLib::Application::EntryPointBase::NavigationController;
    }

    // Navigates to the page and waits until the activity has started (its intro begins); StartedAt
    // is that frame's time. The first wagon is then on its way.
    void OpenAndStart() {
        const int intros = CountStarted("train_intro");
        Nav().NavitageTo(page->GetLink());
        for (int i = 0; i < 60 && CountStarted("train_intro") == intros; ++i) Frame();
        StartedAt = engine::Time::time();
    }
    // Frames until the train stands (at most 5 s).
    void WaitUntilStopped() {
        for (int i = 0; i < 300 && Train().IsAnimationStarted; ++i) Frame();
    }
    void OpenAndWaitForFirstWagon() {
        OpenAndStart();
        WaitUntilStopped();
    }
    void GoHome() {
        Nav().GoToStartPage();
        Seconds(2.0f);
    }

    std::string CurrentObject() const { return Train().GetCurrentWagon()->ObjectName; }
    std::string RightShape() const { return game::IdentifyTasks::FirstShapeOf(Catalogue(), CurrentObject()); }
    // A shape whose objects do not include the current one.
    std::string WrongShape() const {
        for (const std::string& shape : Catalogue().GetAllShapes()) {
            const auto objects = Catalogue().GetObjectsLikeShape(shape);
            if (std::find(objects.begin(), objects.end(), CurrentObject()) == objects.end()) return shape;
        }
        return {};
    }
    game::ShapeButton& Button(const std::string& shape) const {
        for (const auto& b : page->ShapeButtons) {
            if (b && b->ShapeName == shape) return *b;
        }
        throw std::out_of_range("no button for " + shape);
    }

    // A finger tap as a child makes it, down in one frame and up in the next, at a scene point.
    void TapAt(const engine::Vector3& world) {
        const engine::Vector2 at = engine::UICamera::WorldToScreenPoint(world);
        engine::Input::QueueTouchDown(0, at);
        Frame();
        engine::Input::QueueTouchUp(0, at);
        Frame();
    }
    void Tap(const std::string& shape) { TapAt(Button(shape).GetTransform().Position()); }
    void TapWagon() {
        const auto* collider =
            Train().GetCurrentWagon()->GetSceneObject().GetComponent<engine::BoxCollider>();
        TapAt(collider->WorldBounds().Center());
    }
    // Answers every wagon rightly, each after the train has stopped.
    void AnswerAllRightly() {
        while (!page->IsGameFinished()) {
            WaitUntilStopped();
            Tap(RightShape());
        }
    }

    int Count(const std::string& sound) const { return CountStarted(sound); }
    // The clips started since the `from`-th start.
    std::vector<std::string> StartedSince(std::size_t from) const {
        const auto all = StartedSounds();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
};

}  // namespace identifytest
