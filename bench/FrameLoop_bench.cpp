// Cost of the frame loop's update pass: N components that each override Update, one frame per
// iteration. Reported as nanoseconds per update call ("ns_per_update").
#include <benchmark/benchmark.h>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

// A component with the smallest per-frame work that cannot be optimised away.
class Ticker : public engine::Component {
public:
    void Update() override { value += engine::Time().deltaTime; }
    float value = 0.0f;
};

void BM_FrameLoopUpdates(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Bench");
    // Ten components an object, as a level's belts and items would be grouped.
    for (std::size_t i = 0; i < count; i += 10) {
        engine::GameObject* go = scene.CreateObject("Ticker");
        for (std::size_t k = 0; k < 10 && i + k < count; ++k) go->AddComponent<Ticker>();
    }
    engine.Frame(1.0 / 60.0);  // start pass
    for (auto _ : state) engine.Frame(1.0 / 60.0);
    state.counters["ns_per_update"] = benchmark::Counter(
        static_cast<double>(count) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["components"] = static_cast<double>(engine.UpdateListSize());
}

BENCHMARK(BM_FrameLoopUpdates)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
