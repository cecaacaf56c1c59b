// Cost of one frame of belts: N belts carrying M items each, laid out over every block kind
// (growing in, moving, waiting, moving). Each exited item is put straight back on its belt, so
// the count stays steady and the measured frames include the exits of a running line. One
// timed iteration is one engine frame of 1/60 s; "ns_per_item" divides it by the items
// carried, which should stay flat as the count grows (100 items a belt on 100, 1,000 and
// 10,000 belts: 10k, 100k and 1M items).
//
// The belts drive their items' poses, so a frame does not write them; "Plain" is the same frame
// with every item's transform written at every pass, the way a belt did it before. The "AndRead"
// pair reads every item's world matrix after each frame, as drawing does, so the saving that is
// left once somebody looks at every item shows too.
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BeltFloor.h"
#include "engine/scene/Transform.h"

namespace {

using namespace Corvanith::GameName;

using benchsupport::BeltFloor;

void RunBelts(benchmark::State& state, bool driven, bool read, float duration = 100.0f) {
    const int beltCount = static_cast<int>(state.range(0));
    const int itemsPerBelt = static_cast<int>(state.range(1));
    BeltFloor world(beltCount, itemsPerBelt, driven, duration);
    float sum = 0.0f;
    for (auto _ : state) {
        world.engine.Frame(1.0 / 60);
        if (!read) continue;
        for (const engine::Transform* t : world.items) sum += t->localToWorldMatrix().m[12];
    }
    benchmark::DoNotOptimize(sum);
    const double items = static_cast<double>(beltCount) * itemsPerBelt;
    state.counters["items"] = items;
    state.counters["ns_per_item"] =
        benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["exits"] = static_cast<double>(world.receiver.count);
}

void BM_BeltsFrame(benchmark::State& state) { RunBelts(state, true, false); }
void BM_BeltsFramePlain(benchmark::State& state) { RunBelts(state, false, false); }
void BM_BeltsFrameAndRead(benchmark::State& state) { RunBelts(state, true, true); }
void BM_BeltsFramePlainAndRead(benchmark::State& state) { RunBelts(state, false, true); }
// Belts so slow that no item changes block while measured: what the still frames alone cost.
void BM_BeltsFrameStill(benchmark::State& state) { RunBelts(state, true, false, 1.0e5f); }

void BeltSizes(benchmark::internal::Benchmark* b) {
    b->Args({1000, 1})
        ->Args({1000, 10})
        ->Args({100, 100})
        ->Args({1000, 100})
        ->Args({10000, 100})
        ->Args({100, 1000})
        ->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_BeltsFrame)->Apply(BeltSizes);
BENCHMARK(BM_BeltsFramePlain)->Apply(BeltSizes);
BENCHMARK(BM_BeltsFrameStill)->Args({100, 100})->Args({1000, 100})->Args({10000, 100})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BeltsFrameAndRead)->Args({1000, 100})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BeltsFramePlainAndRead)->Args({1000, 100})->Unit(benchmark::kMicrosecond);

}  // namespace
