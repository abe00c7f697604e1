/*
 * Builds a complete small game in memory and records what its pages and pop-ups are told. The Game
 * constructor resets the engine's shared state, assembles a detached tree with an entry point and
 * three pages, applies the test's settings and then hands the tree to the runner, which wakes it.
 * From then on time moves just when a test calls Frames, Seconds or Escape. Callbacks add their
 * names to one shared list, which tests read as a single line through Joined().
 */
#pragma once
// A small game for navigation tests: an entry point with pages that record their callbacks.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "QuillfernLib/Application/Widgets/ApplicationBase.h"
#include "QuillfernLib/Loading/Widgets/LoadingPageSplashScreen.h"
#include "QuillfernLib/LocalStorage/OptionsProviderBase.h"
#include "QuillfernLib/Pages/PageBase.h"
#include "QuillfernLib/Pages/Widgets/NavigationController.h"
#include "QuillfernLib/Popup/PopUpBase.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Runner.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/QualitySettings.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FrameEvents.h"
#include "tests/support/GameFrames.h"
#include "tests/support/TempFolder.h"

namespace navtest {

using QuillfernLib::Application::EntryPointBase;
using QuillfernLib::Application::LoadPage;
using QuillfernLib::Pages::NavigationArgs;
using QuillfernLib::Pages::NavigationControllerBase;
using QuillfernLib::Pages::PageBase;

// One list for the whole process, since pages and pop-ups have no link to the Game that owns them.
// The Game constructor clears it, so two games alive at once would mix their records.
inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Each override records its name before calling the base method, so anything the base sets off
// appears after it in the list. The base call must stay, because the page's real behaviour runs
// there.
class RecordingPage : public PageBase {
  public:
    std::any lastArgs;

    void OnNavigatedTo(const NavigationArgs& arg) override {
        Calls().push_back(Name() + ".To");
        lastArgs = arg;
        PageBase::OnNavigatedTo(arg);
    }
    void OnNavigatedToCompleted() override {
        Calls().push_back(Name() + ".ToCompleted");
        PageBase::OnNavigatedToCompleted();
    }
    void OnNavigatedFrom() override {
        Calls().push_back(Name() + ".From");
        PageBase::OnNavigatedFrom();
    }
    void OnNavigatedFromCompleted() override {
        Calls().push_back(Name() + ".FromCompleted");
        PageBase::OnNavigatedFromCompleted();
    }
    void OnOnPageLoaded() override {
        Calls().push_back(Name() + ".Loaded");
        PageBase::OnOnPageLoaded();
    }
};

// A pop-up that closes after a given number of frames.
class TestPopUp : public QuillfernLib::Popup::PopUpBase {
  public:
    // Null means there is no object to animate, so closing depends on the frame count alone.
    engine::Transform* ObjectForOpenCloseAnimation() const override { return nullptr; }
    void Close(std::function<void()> onComplete) override {
        Calls().push_back(Name() + ".Close");
        _onComplete = std::move(onComplete);
    }

  protected:
    void Update() override {
        if (_onComplete) {
            // The callback may destroy this pop-up, so it is moved to a local and the member is
            // cleared before the call. The explicit null matters because a moved-from
            // std::function need not be empty, and the next Update would run it again.
            auto done = std::move(_onComplete);
            _onComplete = nullptr;
            done();
        }
    }

  private:
    std::function<void()> _onComplete;
};

class TestOptions : public QuillfernLib::LocalStorage::OptionsProviderBase {};

class TestEntryPoint : public QuillfernLib::Application::ApplicationBase {
  public:
    TestEntryPoint() { NewsNotify = false; }
    void ArmReturnFromStore(std::function<void()> action) { ReturnFromStoreAction = std::move(action); }

  protected:
    // The current entry point and the options are put in place before the base method runs, so
    // start-up code there can already use them.
    void Awake() override {
        Current = this;
        InstallOptions(std::make_unique<TestOptions>());
        ApplicationBase::Awake();
    }
};

// Member order matters: frames refers to runner and so comes after it, and the folder comes first
// so that it is removed last. entry and root are handles that own nothing; the tree belongs to the
// runner's scene.
struct Game {
    // Holds the preference file unless the test names one.
    testsupport::TempFolder prefsFolder{"navigation"};
    engine::Runner runner;
    testsupport::GameFrames frames{runner};
    engine::Handle<TestEntryPoint> entry;
    engine::Handle<engine::SceneObject> root;

    // Pages "Start", "A", "B"; the entry point's settings are given to `configure` before it wakes.
    // `prefs` names the preference file (emptied first); an empty name makes one for this game.
    explicit Game(const std::function<void(TestEntryPoint&)>& configure = {}, bool withOverlay = true,
                  const std::string& prefs = {}) {
        // Shared state left by an earlier test is reset before anything is built. The file path is
        // set before DeleteAll, so it is this game's file that gets emptied.
        Calls().clear();
        engine::PlayerPrefs::ResetForTests();
        engine::PlayerPrefs::SetFilePath(prefs.empty() ? (prefsFolder / "prefs").string() : prefs);
        engine::PlayerPrefs::DeleteAll();
        engine::Application::ResetForTests();
        engine::Input::Reset();
        engine::Time::SetMaximumDeltaTime(0.1f);
        // Detached, so nothing wakes while pages and settings are still being added.
        auto tree = engine::SceneObject::CreateDetached("Root");
        auto& e = tree->AddComponent<TestEntryPoint>();
        for (const char* name : {"Start", "A", "B"}) {
            engine::SceneObject::Create(name, tree.get()).AddComponent<RecordingPage>();
        }
        e.SetStartPage(*tree->Find("Start"));
        if (withOverlay) {
            e.LoadingSplashScreenTemplate = engine::Prefab::Make("Overlay", [](engine::SceneObject& o) {
                // The overlay starts hidden, so an active one means that a move has raised it.
                o.SetActive(false);
                o.AddComponent<QuillfernLib::Loading::LoadingPageSplashScreen>();
            });
        }
        // Runs after the defaults above, so a test can override any of them, and before AddRoot,
        // so the entry point wakes with the final values.
        if (configure) configure(e);
        // Both handles are taken before the tree is moved. The move passes on ownership and leaves
        // the objects where they are, so the handles stay valid.
        entry = engine::Handle<TestEntryPoint>(e);
        root = engine::Handle<engine::SceneObject>(*tree);
        // Frames count as shown as soon as they are composed, as in a headless run.
        runner.SetDrawHook([] { engine::FrameEvents::RaiseDrawn(); });
        runner.GetScene().AddRoot(std::move(tree));
    }
    ~Game() { engine::PlayerPrefs::ResetForTests(); }

    // Expects an existing page name; the result of Find is dereferenced unchecked.
    RecordingPage& Page(const char* name) { return *root->Find(name)->GetComponent<RecordingPage>(); }
    QuillfernLib::Pages::NavigationController& Nav() {
        return *static_cast<QuillfernLib::Pages::NavigationController*>(EntryPointBase::NavigationController);
    }
    void Frames(int n) { frames.Frames(n); }
    void Seconds(float s) { frames.Seconds(s); }
    // The key release is queued but not processed here. Run at least one more frame before the
    // next Escape(), so that the second press is seen as a new one.
    void Escape() {
        engine::Input::QueueKeyDown(engine::KeyCode::Escape);
        Frames(1);
        engine::Input::QueueKeyUp(engine::KeyCode::Escape);
    }
    // Adds the pop-up at the end of the page's list, so the order of calls is the order of age
    // that Escape follows.
    TestPopUp& OpenPopUp(const char* page, const char* name) {
        engine::SceneObject& obj = engine::SceneObject::Create(name, root->Find(page));
        auto& popUp = obj.AddComponent<TestPopUp>();
        Page(page).PopUps().emplace_back(&popUp);
        return popUp;
    }
    std::string Joined() const {
        std::string out;
        for (const auto& c : Calls()) out += (out.empty() ? "" : " ") + c;
        return out;
    }
};

}  // namespace navtest
