// Cost of one frame for many live components with an every-frame callback.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/Runner.h"
#include "engine/core/SceneObject.h"

namespace {

// The callback is a single addition, so that the time measured is mostly what the runner spends
// reaching each component.
class Spinner : public engine::Component {
  public:
    float angle = 0.0f;

  protected:
    void Update() override { angle += 1.0f; }
};

void FrameWithComponents(benchmark::State& state) {
    engine::Runner runner;
    auto root = engine::SceneObject::CreateDetached("Root");
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& o = engine::SceneObject::Create("O", root.get());
        o.AddComponent<Spinner>();
    }
    runner.GetScene().AddRoot(std::move(root));
    // One step before the clock starts keeps first-frame work for the new components out of the
    // figure.
    runner.Step(1.0f / 60.0f);
    for (auto _ : state) {
        runner.Step(1.0f / 60.0f);
    }
    // The time reported is for the whole frame: 50 us with 10000 components means 5 ns for each.
    state.counters["components"] = static_cast<double>(count);
}

}  // namespace

BENCHMARK(FrameWithComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
