/*
 * Sets up one run, starts it and takes it down again. The constructor applies the process-wide
 * settings, then creates the trace, the backend and the driver in that order; at the first problem
 * it records the reason and returns, leaving the later ones null. Start, GetBackend and GetDriver
 * dereference those pointers and so need Ready() to be true. Finish destroys the driver and the
 * backend but leaves the trace recorder readable.
 */
#include "game/Launch/GameRun.h"

#include <iostream>

#include "QuillfernLib/Application/EntryPointBase.h"
#include "QuillfernLib/Media/MediaPlayerBase.h"
#include "engine/backend/Backend.h"
#include "engine/core/Random.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"
#include "engine/driver/Driver.h"
#include "engine/driver/TraceRecorder.h"
#include "engine/platform/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/trace/Trace.h"
#include "game/Scenes/GameScene.h"
#include "game/Scripts/StreamingAssetsHelper.h"

namespace game::Launch {

namespace {

// Seconds per frame; the backend and the driver get the same value.
constexpr float kFrameDelta = 1.0f / 60.0f;

// Sounds go by the names the media player gave them (their paths below "Sounds/"); the mixer only
// knows the clip's file name. Sounds the player does not hold keep the clip's name.
std::string MediaPlayerSoundName(const engine::AudioEvent& e) {
    const engine::AudioSource* source = e.source.Get();
    if (auto* player = QuillfernLib::Application::EntryPointBase::MediaPlayer; player && source) {
        // Matches by the source object and not by name, so two clips with the same file name in
        // different folders are told apart.
        for (const auto& [name, held] : player->NameSoundMap()) {
            if (held.Get() == source) return name;
        }
    }
    return e.clip;
}

}  // namespace

GameRun::GameRun(const LaunchOptions& options, std::ostream* traceOut) : _options(options) {
    if (!_options.resourcesPath.empty()) {
        engine::Resources::SetRoot(_options.resourcesPath);
    } else if (const std::string laidOut = StreamingAssetsHelper::LaidOutRoot(_options.loadType);
               !laidOut.empty()) {
        engine::Resources::SetRoot(laidOut);
    }
    // The path is built from the root, so this has to come after SetRoot.
    if (!engine::Resources::Root().empty()) {
        engine::Application::SetStreamingAssetsPath(engine::Resources::Root() + "/StreamingAssets");
    }
    // Every load of the streaming-assets loader searches the bundles; without any the first sound the
    // game plays would end it.
    if (_options.loadType == QuillfernLib::Application::ResourcesLoadType::StreamingAssets &&
        StreamingAssetsHelper::BundleFiles().empty()) {
        _problem = Problem::NoBundles;
        _error = "--load-type streaming: no asset bundles in '" + engine::Application::StreamingAssetsPath() +
                 "' (the build's resources_load_types target lays them out)";
        return;
    }
    if (!_options.prefsPath.empty()) engine::PlayerPrefs::SetFilePath(_options.prefsPath);
    // The optional is tested and not the number, so seed 0 counts as a seed.
    if (_options.seed) engine::Random::InitState(*_options.seed);
    if (_options.platform) engine::Application::SetPlatform(*_options.platform);

    _trace = std::make_unique<engine::TraceRecorder>();
    if (_options.tracePath == "-") {
        _trace->WriteTo(traceOut ? traceOut : &std::cout);
    } else if (!_options.tracePath.empty()) {
        // An existing file is emptied. The stream is a member because the recorder is given a
        // pointer to it.
        _traceFile.open(_options.tracePath, std::ios::out | std::ios::trunc);
        if (!_traceFile) {
            _problem = Problem::TraceFile;
            _error = "cannot write the trace file '" + _options.tracePath + "'";
            return;
        }
        _trace->WriteTo(&_traceFile);
    }
    _trace->SetSoundNamer(MediaPlayerSoundName);

    if (_options.headless) {
        engine::Application::SetUrlOpener([](const std::vector<std::string>& argv) {
            // A list without a second element is traced with an empty url.
            engine::Trace::Emit("url", {{"url", argv.size() > 1 ? argv[1] : std::string()}});
            return true;
        });
    }

    engine::BackendOptions backend;
    backend.screenWidth = _options.screenWidth;
    backend.screenHeight = _options.screenHeight;
    backend.headless = _options.headless;
    backend.frameDelta = kFrameDelta;
    backend.fullscreen = _options.fullscreen;
    if (!engine::Resources::Root().empty())
        backend.iconPath = engine::Resources::Root() + "/Art/Common/emblem.png";
    _backend = engine::Backend::Create(backend);
    if (!_backend) {
        _problem = Problem::NoWindow;
        _error = "cannot open a window (is there a display? --headless runs without one)";
        return;
    }
    _trace->ListenTo(_backend->GetMixer());
    _driver = std::make_unique<engine::Driver>(*_backend, _trace.get(), kFrameDelta);
}

GameRun::~GameRun() {
    Finish();
}

void GameRun::Finish() {
    // The driver was built on a reference to the backend, so it goes first. A second call, as from
    // the destructor after an explicit Finish, finds both pointers empty.
    _driver.reset();
    _backend.reset();
    if (_options.headless) engine::Application::SetUrlOpener({});
}

void GameRun::Start() {
    Scenes::GameSceneOptions scene;
    scene.showSplashScreen = _options.splash;
    scene.loadType = _options.loadType;
    _backend->GetRunner().GetScene().AddRoot(Scenes::BuildGame(scene));
    // The scene is attached first, so that this first frame already runs the game.
    _backend->Frame();
}

}  // namespace game::Launch
