// How fast the real game runs headless, as simulated seconds per real second: with nothing drawn
// (the headless default), with the screen brought up to date every frame as a window does (draw list
// collected, rasterised in software only when it changed), and rasterised every frame (the cost of a
// screen that never stands still).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIDrawCollector.h"
#include "game/Launch/GameRun.h"

namespace {

enum class Drawing { None, WhenChanged, EveryFrame };

game::Launch::LaunchOptions Options() {
    game::Launch::LaunchOptions o;
    o.headless = true;
    o.driver = true;
    o.seed = 1;
    o.prefsPath = (std::filesystem::temp_directory_path() / "bench-game-headless-prefs").string();
    return o;
}

void Run(benchmark::State& state, Drawing drawing) {
    engine::Log::SetStandardError(false);
    std::filesystem::remove(Options().prefsPath);
    game::Launch::GameRun run(Options());
    run.Start();
    auto& backend = dynamic_cast<engine::HeadlessBackend&>(run.GetBackend());
    backend.Advance(4.0);     // past the splash screen: the start menu is up
    backend.ReadPixel(0, 0);  // makes the software renderer
    const double simulatedStart = backend.Now();
    const long rasterisedStart = backend.GetRenderer() ? backend.GetRenderer()->DrawnFrames() : 0;
    for (auto _ : state) {
        backend.Frame();
        if (drawing == Drawing::WhenChanged) {
            benchmark::DoNotOptimize(backend.ReadPixel(0, 0));
        } else if (drawing == Drawing::EveryFrame) {
            engine::DrawList list;
            engine::UIDrawCollector::Collect(list, engine::Screen::width(), engine::Screen::height());
            backend.GetRenderer()->Draw(list);
        }
    }
    state.counters["sim_s_per_s"] =
        benchmark::Counter(backend.Now() - simulatedStart, benchmark::Counter::kIsRate);
    state.counters["rasterised"] = static_cast<double>(
        (backend.GetRenderer() ? backend.GetRenderer()->DrawnFrames() : 0) - rasterisedStart);
    run.Finish();
    engine::Log::SetStandardError(true);
}

void HeadlessGameNothingDrawn(benchmark::State& state) {
    Run(state, Drawing::None);
}
void HeadlessGameDrawnWhenChanged(benchmark::State& state) {
    Run(state, Drawing::WhenChanged);
}
void HeadlessGameRasterisedEveryFrame(benchmark::State& state) {
    Run(state, Drawing::EveryFrame);
}

}  // namespace

BENCHMARK(HeadlessGameNothingDrawn)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadlessGameDrawnWhenChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(HeadlessGameRasterisedEveryFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
