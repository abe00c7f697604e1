#pragma once
// The real game, headless, for end-to-end tests: a fresh process, a fresh preference file, a seed,
// the scene, frames.

#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/core/Random.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/driver/TraceRecorder.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/Scenes/GameScene.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/TempFolder.h"

namespace e2e {

struct GameHarness {
    // Holds the preference file when the test names none.
    std::unique_ptr<testsupport::TempFolder> folder;
    // Every navigation, page callback, sound (by clip name), log line and preference write; made
    // after the preference store is reset, whose reset also drops its observers.
    std::unique_ptr<engine::TraceRecorder> trace;
    std::unique_ptr<engine::Backend> backend;
    engine::Handle<engine::SceneObject> root;

    // `prefs` names the preference file; an empty name makes a fresh one for this test.
    explicit GameHarness(const std::string& prefs = {}, bool splash = false, int width = 1920,
                         int height = 1200) {
        testsupport::FreshProcess();
        engine::Application::SetUrlOpener([](const std::vector<std::string>&) { return true; });
        if (prefs.empty()) folder = std::make_unique<testsupport::TempFolder>("e2e-harness");
        engine::PlayerPrefs::SetFilePath(prefs.empty() ? (*folder / "prefs").string() : prefs);
        engine::Random::InitState(1234);
        trace = std::make_unique<engine::TraceRecorder>();
        engine::BackendOptions options;
        options.headless = true;
        options.screenWidth = width;
        options.screenHeight = height;
        options.soundCard = false;
        backend = engine::Backend::Create(options);
        trace->ListenTo(backend->GetMixer());
        game::Scenes::GameSceneOptions scene;
        scene.showSplashScreen = splash;
        root = engine::Handle<engine::SceneObject>(
            backend->GetRunner().GetScene().AddRoot(game::Scenes::BuildGame(scene)));
    }
    ~GameHarness() {
        backend.reset();
        trace.reset();
        testsupport::FreshProcess();
    }
    void Seconds(double s) { backend->Advance(s); }
    // Index of the first trace line holding every one of `parts`, or -1.
    int TraceIndex(std::initializer_list<std::string> parts) const {
        const auto& lines = trace->Lines();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            bool all = true;
            for (const auto& p : parts) all = all && lines[i].find(p) != std::string::npos;
            if (all) return static_cast<int>(i);
        }
        return -1;
    }
    engine::SceneObject* Find(const std::string& path) { return root->Find(path); }
    static bool HaveResources() { return !engine::Resources::Root().empty(); }
};

}  // namespace e2e
