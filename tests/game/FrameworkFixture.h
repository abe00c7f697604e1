/*
 * Builds a scene tree by hand, gives it to a runner and steps frames until the start page has
 * loaded; tests then navigate and read what the pages recorded. The order in Game's constructor
 * matters: process-wide state is reset first, the tree is completed while detached, and only then
 * does it join the scene and begin to run. Clip lengths reach the fake loader through a static
 * map, because the application component is created without arguments. Options, player and
 * navigation are also reached through statics, so only one Game can sensibly be alive at a time.
 */
#pragma once
// A small running game for the framework's tests: the game's entry point with a loader that makes
// everything on the spot (a tiny catalogue, blank pictures, silent clips), a start page, the game
// selection, two activity pages and a rewards page that records its arguments.

#include <any>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuillfernLib/Loading/Widgets/LoadingPageSplashScreen.h"
#include "QuillfernLib/Pages/NavigationControllerBase.h"
#include "QuillfernLib/Pages/Widgets/NavigationController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/VirtualAudioDevice.h"
#include "engine/core/Destroy.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FrameEvents.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "game/Pages/PlainPage.h"
#include "game/Pages/SelectGame/SelectGamePage.h"
#include "game/Pages/ShapesGamesPageBase.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/OptionsProvider.h"
#include "game/Scripts/ShapesTasks.h"
#include "game/TasksManagers/ShapesGameTasksManager.h"
#include "tests/game/FakeResourcesLoader.h"
#include "tests/support/GameFrames.h"
#include "tests/support/TempFolder.h"

namespace frameworktest {

using QuillfernLib::Pages::NavigationControllerBase;
using QuillfernLib::Pages::PageBase;

// A two-shape catalogue for the fake loader.
inline const char* kTwoShapeCatalogue =
    R"({"shapes": {"circle": ["ball"], "square": ["dice"]}, "blackList": [], "invalidPositions": {},
        "thinObjects": []})";

// Replaces only the step that installs the loader, so the rest of the start-up is the game's own.
class TestApplication : public game::Application {
  protected:
    // The clip lengths are read at this moment, so they must be in the map before the application
    // initialises; Game fills it first of all.
    void InitResourcesLoader() override {
        InstallResourcesLoader(
            std::make_unique<gametest::FakeResourcesLoader>(kTwoShapeCatalogue, ClipLengths()));
    }

  public:
    // One map for the whole process, made on the first call. It is returned by reference so that
    // Game can replace its contents, which also clears the lengths of an earlier test.
    static std::map<std::string, float>& ClipLengths() {
        static std::map<std::string, float> lengths;
        return lengths;
    }
};

// An activity that starts its hint cycle after an intro of IntroDelay, as every activity does, and
// records when hints are shown and removed.
class TestGamePage : public game::ShapesGamesPageBase {
  public:
    std::chrono::milliseconds IntroDelay{4000};
    std::vector<float> HintTimes;
    int StopHintCalls = 0;
    // Still -1 until the first visit, so HintsSinceStart has a meaning only after one.
    float StartedAt = -1.0f;
    int Arrivals = 0;
    float MusicVolumeAtFrom = -1.0f;

    // The start time is taken in the same frame in which the hint timer is set, so hint times
    // measured from it include the whole first delay.
    void OnNavigatedToCompleted() override {
        ShapesGamesPageBase::OnNavigatedToCompleted();
        ++Arrivals;
        StartedAt = engine::Time::time();
        RestartHintTimer(FirstHintDelay(IntroDelay));
    }
    // Only the time is kept and nothing is drawn, so a test sees exactly when the hint cycle
    // fired.
    void ShowHint() override { HintTimes.push_back(engine::Time::time()); }
    void StopHint() override { ++StopHintCalls; }
    // Learn and Sort both return this name, so whatever is stored under a game's name is shared
    // between them.
    std::string GetGameName() const override { return "learn"; }

    // Hint times measured from the start of the last visit.
    std::vector<float> HintsSinceStart() const {
        std::vector<float> out;
        for (float t : HintTimes) {
            // With a visit started at 10 s and hints at 4, 14 and 17 s, the first belongs to an
            // earlier visit and the result is 4 and 7.
            if (t >= StartedAt) out.push_back(t - StartedAt);
        }
        return out;
    }
    game::MediaPlayer* Player() const { return MediaPlayer; }
    const game::ShapesTasks* Catalogue() const { return ShapesTasks; }
};

// Keeps the arguments of the latest arrival only; the counter tells whether there were more.
class RewardsRecorder : public PageBase {
  public:
    std::any LastArgs;
    int Arrivals = 0;
    void OnNavigatedTo(const QuillfernLib::Pages::NavigationArgs& arg) override {
        PageBase::OnNavigatedTo(arg);
        LastArgs = arg;
        ++Arrivals;
    }
};

// The member order is the construction order: the device needs the mixer, and the frames need the
// runner and the device. Destruction goes the other way round.
struct Game {
    testsupport::TempFolder prefsFolder{"framework"};
    engine::Mixer mixer;
    engine::VirtualAudioDevice device{mixer};
    engine::Runner runner;
    testsupport::GameFrames frames{runner, &device};
    engine::Handle<engine::SceneObject> root;

    // Pages: StartMenu, SelectGame (with a RewardsButton), Learn and Sort (activities, each the
    // other's next game, with a HomeButton), Rewards.
    // `build` adds to the tree before anything wakes.
    explicit Game(std::map<std::string, float> clipLengths = {},
                  const std::function<void(engine::SceneObject& root)>& build = {}) {
        TestApplication::ClipLengths() = std::move(clipLengths);
        engine::PlayerPrefs::ResetForTests();
        engine::PlayerPrefs::SetFilePath((prefsFolder / "prefs").string());
        // Comes after the path is set, so what is emptied is this test's own file in the temporary
        // folder.
        engine::PlayerPrefs::DeleteAll();
        engine::Application::ResetForTests();
        engine::Screen::ResetForTests();
        engine::Input::Reset();
        engine::Time::SetMaximumDeltaTime(0.1f);

        // Stays detached while pages are added and linked, so no component wakes with half of its
        // references missing.
        auto tree = engine::SceneObject::CreateDetached("Root");
        tree->AddComponent<engine::UIRoot>();
        auto& app = tree->AddComponent<TestApplication>();
        app.LoadingSplashScreenTemplate = engine::Prefab::Make("Overlay", [](engine::SceneObject& o) {
            o.SetActive(false);
            o.AddComponent<QuillfernLib::Loading::LoadingPageSplashScreen>();
        });
        auto page = [&](const char* name) -> engine::SceneObject& {
            engine::SceneObject& p = engine::SceneObject::Create(name, tree.get());
            p.AddComponent<engine::UIPanel>();
            return p;
        };
        page("StartMenu").AddComponent<game::PlainPage>();
        engine::SceneObject& select = page("SelectGame");
        auto& selectPage = select.AddComponent<game::SelectGamePage>();
        selectPage.RewardsButton =
            engine::Handle<engine::SceneObject>(engine::SceneObject::Create("RewardsButton", &select));
        engine::SceneObject& learn = page("Learn");
        engine::SceneObject& sort = page("Sort");
        engine::SceneObject& rewards = page("Rewards");
        // Made before the activities, because both of them point to it.
        auto& rewardsPage = rewards.AddComponent<RewardsRecorder>();
        for (engine::SceneObject* activity : {&learn, &sort}) {
            auto& game = activity->AddComponent<TestGamePage>();
            game.HomeButton =
                engine::Handle<engine::SceneObject>(engine::SceneObject::Create("HomeButton", activity));
            game.RewardsPage = engine::Handle<PageBase>(rewardsPage);
            // Each activity gets a manager of its own, so progress in one does not move the tasks
            // of the other.
            game.ShapesGameTasksManager = std::make_shared<game::ShapesGameTasksManager>();
        }
        // The two activities refer to each other, so they can be linked only after the loop has
        // given both their component.
        learn.GetComponent<TestGamePage>()->NextGame =
            engine::Handle<PageBase>(sort.GetComponent<PageBase>());
        sort.GetComponent<TestGamePage>()->NextGame =
            engine::Handle<PageBase>(learn.GetComponent<PageBase>());
        app.SetStartPage(*tree->Find("StartMenu"));
        // Runs last on the detached tree, so the callback can find and change any of the pages
        // above.
        if (build) build(*tree);

        // Taken before the tree is moved into the scene, after which the local pointer is empty.
        root = engine::Handle<engine::SceneObject>(*tree);
        // Raises the drawn event from the runner's hook, so code that waits for a drawn frame goes
        // on.
        runner.SetDrawHook([] { engine::FrameEvents::RaiseDrawn(); });
        runner.GetScene().AddRoot(std::move(tree));
        // Let the start page report loaded, so the application counts as started.
        Seconds(1.2f);
    }
    // The body runs before the members are destroyed, so the preferences let go of their file
    // before the temporary folder goes.
    ~Game() { engine::PlayerPrefs::ResetForTests(); }

    void Frame() { frames.Frame(); }
    void Frames(int n) { frames.Frames(n); }
    void Seconds(float s) { frames.Seconds(s); }

    // The path must exist, because the result of the search is dereferenced unchecked; the same
    // holds for the component lookups below.
    engine::SceneObject& Object(const char* path) const { return *root->Find(path); }
    PageBase& Page(const char* name) const { return *Object(name).GetComponent<PageBase>(); }
    TestGamePage& Activity(const char* name) const { return *Object(name).GetComponent<TestGamePage>(); }
    RewardsRecorder& Rewards() const { return *Object("Rewards").GetComponent<RewardsRecorder>(); }
    game::OptionsProvider& Options() const { return *game::Application::Game()->AppOptions; }
    game::MediaPlayer& Player() const { return *game::Application::Game()->AppMediaPlayer; }
    NavigationControllerBase& Nav() const {
        return *QuillfernLib::Application::EntryPointBase::NavigationController;
    }

    // Forward to a page and let the slide finish.
    void GoTo(const char* name) {
        Nav().NavitageTo(&Page(name));
        Seconds(0.4f);
    }
    void GoBack() {
        Nav().GoBack();
        Seconds(0.4f);
    }
    std::vector<std::string> BackStack() const {
        std::vector<std::string> out;
        // The list is static and holds handles, so a page destroyed since it was visited shows as
        // "<gone>" instead of being followed.
        for (const auto& p : NavigationControllerBase::Pages)
            out.push_back(p ? p->GetSceneObject().Name() : "<gone>");
        return out;
    }
};

}  // namespace frameworktest
