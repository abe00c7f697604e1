// Window figures, to be run under a display (xvfb-run -a): the typical game frame drawn and presented
// every frame with SDL's OpenGL renderer (or the driver named by SHAPES_RENDER_DRIVER), and the
// processor time a still screen costs while the backend paces frames at 60 per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

#include "backend_scene.h"
#include "engine/backend/sdl/SdlBackend.h"

namespace {

engine::BackendOptions Window() {
    engine::BackendOptions options;
    const char* driver = std::getenv("SHAPES_RENDER_DRIVER");
    options.renderDriver = driver ? driver : "opengl";
    options.soundCard = false;
    return options;
}

double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void WindowTypicalFrame(benchmark::State& state) {
    engine::Application::ResetForTests();
    auto backend = engine::SdlBackend::Create(Window());
    if (!backend) {
        state.SkipWithError("no window (run under xvfb-run -a)");
        return;
    }
    state.SetLabel(backend->RenderDriverName());
    benchscene::TypicalFrame(*backend, true, state.range(0) != 0);
    backend->Frames(3);
    const long before = backend->RasterisedFrames();
    long frames = 0;
    const double cpu0 = ProcessSeconds();
    for (auto _ : state) {
        backend->Frame();
        ++frames;
    }
    // The driver's queue is drained before the clock stops, so the last frames are paid for.
    SDL_RenderFlush(backend->WindowRenderer().Native());
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
    // Processor time of every thread of the process (the software OpenGL's too), not the X server's.
    state.counters["process_cpu_ms_per_frame"] =
        1000.0 * (ProcessSeconds() - cpu0) / double(std::max(1L, frames));
    state.counters["drawn_share"] =
        double(backend->RasterisedFrames() - before) / double(std::max(1L, frames));
}

void WindowIdleStillScreen(benchmark::State& state) {
    engine::Application::ResetForTests();
    auto backend = engine::SdlBackend::Create(Window());
    if (!backend) {
        state.SkipWithError("no window (run under xvfb-run -a)");
        return;
    }
    state.SetLabel(backend->RenderDriverName());
    if (state.range(1) != 0) {
        benchscene::TypicalFrame(*backend, false);
    } else {
        benchscene::Base(*backend, {0.96f, 0.92f, 0.80f, 1.0f});
    }
    backend->Frames(3);
    const double seconds = double(state.range(0));
    for (auto _ : state) {
        const long frames0 = backend->FrameCount(), drawn0 = backend->RasterisedFrames();
        const double cpu0 = ProcessSeconds(), wall0 = WallSeconds();
        backend->Advance(seconds);
        const double cpu = ProcessSeconds() - cpu0, wall = WallSeconds() - wall0;
        state.counters["cpu_percent"] = 100.0 * cpu / wall;
        state.counters["frames_per_s"] = double(backend->FrameCount() - frames0) / wall;
        state.counters["drawn"] = double(backend->RasterisedFrames() - drawn0);
    }
}

}  // namespace

// Argument: whether the sprites share one texture (as an atlas's do) or have a picture each.
BENCHMARK(WindowTypicalFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
// Arguments: seconds of still screen; whether it shows the typical frame (else nothing but the background).
BENCHMARK(WindowIdleStillScreen)
    ->Args({10, 1})
    ->Args({10, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_MAIN();
