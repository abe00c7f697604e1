#pragma once
// One run of the game as the command line asks for it: the process-wide settings (resources,
// preference file, seed, platform), the backend (window or headless), the trace, the scene and the
// driver. main() and the end-to-end tests start the game through this, the same way.
//
//   GameRun run(options);
//   run.Start();                      // the first frame: throws CatalogueError without a catalogue
//   run.GetDriver().Execute("tap @PlayButton");
//
// Headless runs never launch a link opener: links the game opens are traced as "url" events.

#include <fstream>
#include <memory>
#include <string>

#include "game/Launch/CommandLine.h"

namespace engine {
class Backend;
class Driver;
class TraceRecorder;
}  // namespace engine

namespace game::Launch {

class GameRun {
  public:
    // `traceOut` (it must outlive the run) receives the trace lines when the options ask for
    // standard output ("-"); a trace file is opened here. Check Ready() before Start().
    explicit GameRun(const LaunchOptions& options, std::ostream* traceOut = nullptr);
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // Why a run cannot start (then Ready() is false and Error() says it in a line).
    enum class Problem { None, TraceFile, NoWindow, NoBundles };
    bool Ready() const { return _problem == Problem::None; }
    Problem GetProblem() const { return _problem; }
    const std::string& Error() const { return _error; }

    // Attaches the game's scene and runs its first frame.
    void Start();
    // Tears the game down (the teardown is traced too) and keeps the trace; the backend and the
    // driver are gone afterwards. The destructor does this if it was not done.
    void Finish();

    engine::Backend& GetBackend() { return *_backend; }
    engine::Driver& GetDriver() { return *_driver; }
    engine::TraceRecorder& GetTrace() { return *_trace; }
    const LaunchOptions& Options() const { return _options; }

  private:
    LaunchOptions _options;
    Problem _problem = Problem::None;
    std::string _error;
    std::ofstream _traceFile;
    // Declared before the backend: the trace hears the scene's teardown too.
    std::unique_ptr<engine::TraceRecorder> _trace;
    std::unique_ptr<engine::Backend> _backend;
    std::unique_ptr<engine::Driver> _driver;
};

}  // namespace game::Launch
