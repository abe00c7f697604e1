// Headless figures: the typical game frame rasterised by the software renderer (what a screenshot
// costs), and how many simulated seconds the headless backend runs per real second with nothing
// asking for pixels.
#include <benchmark/benchmark.h>

#include "backend_scene.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/ui/UIDrawCollector.h"

namespace {

engine::BackendOptions Headless() {
    engine::BackendOptions options;
    options.headless = true;
    return options;
}

void HeadlessTypicalFrameRasterised(benchmark::State& state) {
    engine::HeadlessBackend backend(Headless());
    benchscene::TypicalFrame(backend, true, state.range(0) != 0);
    backend.Frame();
    backend.ReadPixel(0, 0);
    for (auto _ : state) {
        backend.Frame();
        benchmark::DoNotOptimize(backend.ReadPixel(960, 600));
    }
    state.counters["rasterised"] = double(backend.RasterisedFrames());
}

void HeadlessSimulatedTimeWithoutDrawing(benchmark::State& state) {
    engine::HeadlessBackend backend(Headless());
    benchscene::TypicalFrame(backend, state.range(0) != 0);
    long frames = 0;
    for (auto _ : state) {
        backend.Frame();
        ++frames;
    }
    state.counters["simulated_s_per_s"] =
        benchmark::Counter(double(frames) * backend.FrameDelta(), benchmark::Counter::kIsRate);
    state.counters["rasterised"] = double(backend.RasterisedFrames());
}

// What the window backend pays every frame of a still screen to find out that nothing changed.
void CollectAndCompareTypicalFrame(benchmark::State& state) {
    engine::HeadlessBackend backend(Headless());
    benchscene::TypicalFrame(backend, false);
    backend.Frame();
    engine::DrawList last, list;
    engine::UIDrawCollector::Collect(last);
    for (auto _ : state) {
        engine::UIDrawCollector::Collect(list);
        benchmark::DoNotOptimize(list == last);
    }
    state.counters["quads"] = double(list.quads.size());
}

}  // namespace

BENCHMARK(CollectAndCompareTypicalFrame)->Unit(benchmark::kMicrosecond);
// Argument: whether the sprites share one texture.
BENCHMARK(HeadlessTypicalFrameRasterised)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// Argument: whether sprites turn every frame.
BENCHMARK(HeadlessSimulatedTimeWithoutDrawing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK_MAIN();
