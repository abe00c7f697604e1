#pragma once
// The real game, headless, for end-to-end tests that touch the backend themselves: started as the
// program starts it (game::Launch::GameRun) from a fresh process, with a fresh preference file and a
// seed; the test steps the frames.

#include <memory>
#include <string>

#include "engine/backend/Backend.h"
#include "engine/core/Handle.h"
#include "engine/core/Runner.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/driver/Driver.h"
#include "engine/driver/TraceRecorder.h"
#include "engine/resources/Resources.h"
#include "game/Launch/GameRun.h"
#include "tests/support/FreshProcess.h"
#include "tests/support/TempFolder.h"

namespace e2e {

struct GameHarness {
    // Holds the preference file when the test names none.
    std::unique_ptr<testsupport::TempFolder> folder;
    std::unique_ptr<game::Launch::GameRun> run;
    // The run's backend and its trace (every navigation, page callback, sound, log line and
    // preference write).
    engine::Backend* backend = nullptr;
    engine::TraceRecorder* trace = nullptr;
    engine::Handle<engine::SceneObject> root;

    // `prefs` names the preference file; an empty name makes a fresh one for this test. Without
    // built resources nothing starts (the test skips).
    explicit GameHarness(const std::string& prefs = {}, bool splash = false, int width = 1920,
                         int height = 1200) {
        testsupport::FreshProcess();
        if (prefs.empty()) folder = std::make_unique<testsupport::TempFolder>("e2e-harness");
        game::Launch::LaunchOptions options;
        options.headless = true;
        options.prefsPath = prefs.empty() ? (*folder / "prefs").string() : prefs;
        options.seed = 1234;
        options.splash = splash;
        options.screenWidth = width;
        options.screenHeight = height;
        run = std::make_unique<game::Launch::GameRun>(options);
        if (!run->Ready() || !HaveResources()) return;
        run->Start();
        backend = &run->GetBackend();
        trace = &run->GetTrace();
        root = engine::Handle<engine::SceneObject>(backend->GetRunner().GetScene().FindByPath("Root"));
    }
    ~GameHarness() {
        run.reset();
        testsupport::FreshProcess();
    }

    engine::Driver& Driver() { return run->GetDriver(); }
    void Seconds(double s) { backend->Advance(s); }
    engine::SceneObject* Find(const std::string& path) { return root->Find(path); }
    static bool HaveResources() { return !engine::Resources::Root().empty(); }
};

}  // namespace e2e
