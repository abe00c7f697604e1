// Storyboard ticks: time per frame for many running animations, and heap allocations per tick
// (a tick should allocate nothing beyond the value handed to the handlers).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "QuillfernLib/Animations/DoubleAnimation.h"
#include "QuillfernLib/Animations/Storyboard.h"
#include "QuillfernLib/Animations/Vector3Animation.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"

namespace {
// Counts every call of the operator new below, from whichever thread; only differences between two
// readings are used.
std::atomic<long> g_allocations{0};
}  // namespace

// The replaced operators pair malloc with free; GCC cannot see that they belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here, so an empty request
    // asks for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using namespace QuillfernLib::Animations;

// The handlers keep the raw pointer, so the float behind `sink` must stay alive for as long as the
// runner is stepped.
void AddBoards(engine::SceneObject& root, int count, float* sink) {
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& o = engine::SceneObject::Create("S", &root);
        auto& board = o.AddComponent<Storyboard>();
        auto& a = board.Add<DoubleAnimation>();
        a.From = 0;
        a.To = 1;
        // At 1/60 s a step, an hour takes 216000 steps, so the animation does not finish within a
        // shorter run and leave fewer ticks to measure.
        a.Duration = std::chrono::hours(1);
        a.Tick.Subscribe([sink](float v) { *sink += v; }).Forever();
        auto& b = board.Add<Vector3Animation>();
        b.Duration = std::chrono::hours(1);
        b.AutoReverse = true;
        b.RepeatForever = true;
        b.Tick.Subscribe([sink](engine::Vector3 v) { *sink += v.x; }).Forever();
        board.Begin();
    }
}

// Ten steps let start-up allocations settle before 100 are counted. The division drops the
// remainder: 250 allocations over the 100 frames give 2, and fewer than 100 give 0.
long AllocationsPerFrame(int boards) {
    engine::Runner runner;
    float sink = 0;
    AddBoards(runner.GetScene().CreateRoot("Root"), boards, &sink);
    for (int i = 0; i < 10; ++i) runner.Step(1.0f / 60.0f);
    const long before = g_allocations.load();
    for (int i = 0; i < 100; ++i) runner.Step(1.0f / 60.0f);
    return (g_allocations.load() - before) / 100;
}

void StoryboardFrame(benchmark::State& state) {
    engine::Runner runner;
    float sink = 0;
    AddBoards(runner.GetScene().CreateRoot("Root"), static_cast<int>(state.range(0)), &sink);
    runner.Step(1.0f / 60.0f);
    for (auto _ : state) runner.Step(1.0f / 60.0f);
    benchmark::DoNotOptimize(sink);
    const long withBoards = AllocationsPerFrame(static_cast<int>(state.range(0)));
    // A runner without storyboards shows what a frame allocates anyway, and this is subtracted
    // below.
    const long without = AllocationsPerFrame(0);
    state.counters["storyboards"] = static_cast<double>(state.range(0));
    // Each board runs two animations, hence 2 ticks per board and frame: with 100 boards, 400
    // extra allocations a frame read as 2 per tick.
    state.counters["allocs_per_tick"] =
        static_cast<double>(withBoards - without) / static_cast<double>(2 * state.range(0));
}

}  // namespace

BENCHMARK(StoryboardFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
