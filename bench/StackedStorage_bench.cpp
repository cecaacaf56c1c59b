// Cost of one Add and one Take on a stacked storage already holding N items. Every change
// re-lays out the whole stack (each item's parent, local position and rotation), so the cost
// is expected to grow with N. Timed manually around the one call; the opposite call that keeps
// the stack at N runs outside the timing. Reported per call ("ns_per_call").
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"

namespace {

using Corvanith::GameName::Transportable;
using Corvanith::GameName::TransportableStorage;

struct StackWorld {
    engine::Engine engine;
    TransportableStorage* storage = nullptr;

    explicit StackWorld(int items) {
        engine::Scene& scene = engine.scenes().CreateScene("Bench");
        storage = scene.CreateObject("Stack")->AddComponent<TransportableStorage>();
        storage->_maxCapacity = -1;  // no marker objects: only the stack itself is measured
        for (int i = 0; i < items; ++i) storage->Add(scene.CreateObject("Item")->AddComponent<Transportable>());
    }
};

template <bool TimeAdd>
void BM_StackedStorage(benchmark::State& state) {
    StackWorld world(static_cast<int>(state.range(0)));
    TransportableStorage& storage = *world.storage;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Clock::time_point start, end;
        if constexpr (TimeAdd) {
            Transportable* item = storage.Take();
            start = Clock::now();
            benchmark::DoNotOptimize(storage.Add(item));
            end = Clock::now();
        } else {
            start = Clock::now();
            Transportable* item = storage.Take();
            end = Clock::now();
            benchmark::DoNotOptimize(item);
            storage.Add(item);
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["items"] = static_cast<double>(storage.Count());
}

void BM_StackedStorageAdd(benchmark::State& state) { BM_StackedStorage<true>(state); }
void BM_StackedStorageTake(benchmark::State& state) { BM_StackedStorage<false>(state); }

BENCHMARK(BM_StackedStorageAdd)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StackedStorageTake)->Arg(100)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
