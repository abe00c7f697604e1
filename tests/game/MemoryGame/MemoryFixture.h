#pragma once
// A small running game for the memory activity's tests: the game's entry point with a resource loader
// that makes everything on the spot (a catalogue given by the test, blank pictures, silent clips of
// chosen lengths), a mixer on simulated time, and a stage object for the pieces under test.

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "QuillfernLib/StandardClassesExtended/SceneObjectExtendetMethods.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/VirtualAudioDevice.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/TextAsset.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "game/Pages/MemoryGame/Pieces/Card.h"
#include "game/Pages/PlainPage.h"
#include "game/Scenes/MemoryGameScene.h"
#include "game/Scripts/Application.h"
#include "tests/game/FakeResourcesLoader.h"
#include "tests/support/GameFrames.h"
#include "tests/support/TempFolder.h"

namespace memorytest {

// Shapes: circle (ball, clock, coin), square (dice, gift), triangle (tent); coin is thin.
inline const char* kSmallCatalogue = R"({
  "shapes": {"circle": ["ball", "clock", "coin"], "square": ["dice", "gift"], "triangle": ["tent"]},
  "blackList": [],
  "invalidPositions": {},
  "thinObjects": ["coin"]
})";

using gametest::LoaderLog;

struct GameSetup {
    std::string catalogue = kSmallCatalogue;
    std::map<std::string, float> clipLengths;
    int screenWidth = engine::Screen::DefaultWidth;
    int screenHeight = engine::Screen::DefaultHeight;
};

inline GameSetup& PendingSetup() {
    static GameSetup setup;
    return setup;
}
inline LoaderLog& PendingLog() {
    static LoaderLog log;
    return log;
}

class TestApplication : public game::Application {
  protected:
    void InitResourcesLoader() override {
        InstallResourcesLoader(std::make_unique<gametest::FakeResourcesLoader>(
            PendingSetup().catalogue, PendingSetup().clipLengths, &PendingLog()));
    }
};

struct Game {
    testsupport::TempFolder prefsFolder{"memory"};
    // Keeps the page's answer lines off the test output (and lets tests read them).
    engine::LogCapture log;
    engine::Mixer mixer;
    engine::VirtualAudioDevice device{mixer};
    engine::Runner runner;
    testsupport::GameFrames frames{runner, &device};
    engine::Handle<engine::SceneObject> root;
    engine::Handle<engine::SceneObject> stage;
    LoaderLog& loads = PendingLog();

    // `build` adds the pieces under test to the stage before anything wakes.
    explicit Game(GameSetup setup = {}, const std::function<void(engine::SceneObject& stage)>& build = {}) {
        const int width = setup.screenWidth, height = setup.screenHeight;
        PendingSetup() = std::move(setup);
        PendingLog() = {};
        engine::PlayerPrefs::ResetForTests();
        engine::PlayerPrefs::SetFilePath((prefsFolder / "prefs").string());
        engine::PlayerPrefs::DeleteAll();
        engine::Application::ResetForTests();
        engine::Screen::ResetForTests();
        engine::Screen::SetSize(width, height);
        engine::Input::Reset();
        engine::Random::InitState(7);
        engine::Time::SetMaximumDeltaTime(0.1f);

        auto tree = engine::SceneObject::CreateDetached("Root");
        tree->AddComponent<engine::UIRoot>();
        auto& app = tree->AddComponent<TestApplication>();
        engine::SceneObject& camera = engine::SceneObject::Create("Camera", tree.get());
        camera.AddComponent<engine::Camera>();
        camera.AddComponent<engine::UICamera>();
        engine::SceneObject& start = engine::SceneObject::Create("Start", tree.get());
        start.AddComponent<engine::UIPanel>();
        start.AddComponent<game::PlainPage>();
        app.SetStartPage(start);
        engine::SceneObject& stageObject = engine::SceneObject::Create("Stage", tree.get());
        stageObject.AddComponent<engine::UIPanel>().SetDepth(5);
        if (build) build(stageObject);
        root = engine::Handle<engine::SceneObject>(*tree);
        stage = engine::Handle<engine::SceneObject>(stageObject);
        runner.GetScene().AddRoot(std::move(tree));
        Frames(1);
    }
    ~Game() {
        engine::PlayerPrefs::ResetForTests();
        engine::Random::Unseed();
        engine::Screen::ResetForTests();
    }

    void Frame() { frames.Frame(); }
    void Frames(int n) { frames.Frames(n); }
    void Seconds(float s) { frames.Seconds(s); }

    // Names of the clips that started, in order.
    std::vector<std::string> StartedSounds() const {
        std::vector<std::string> out;
        for (const auto& e : device.Events()) {
            if (e.kind == engine::AudioEventKind::Started) out.push_back(e.clip);
        }
        return out;
    }
    int CountStarted(const std::string& clip) const {
        int n = 0;
        for (const auto& s : StartedSounds()) n += s == clip ? 1 : 0;
        return n;
    }
};

// A game with the scene's card template at hand.
struct CardGame : Game {
    using Game::Game;
    std::shared_ptr<engine::Prefab> cardTemplate = game::Scenes::MemoryCardTemplate();

    game::Card& AddCard(float scale = 1.0f) {
        engine::ComponentTemplate<game::Card> t{cardTemplate};
        game::Card* card =
            QuillfernLib::StandardClassesExtended::SceneObjectExtendetMethods::AddChildByComponent(
                stage.Get(), t);
        card->GetTransform().SetLocalScale({scale, scale, 0.0f});
        return *card;
    }
};

}  // namespace memorytest
