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

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/data/ItemType.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/MoverBlock.h"
#include "game/logistics/SpawningMoverBlock.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/WaiterBlock.h"
#include "game/zones/IItemReceiver.h"

namespace {

using namespace Corvanith::GameName;

// Takes everything and counts it.
class CountingReceiver : public IItemReceiver {
public:
    long count = 0;
    engine::Event<>& OnItemReceive() override { return onReceive_; }
    IItemStorage* Storage() const override { return nullptr; }
    void SetStorage(IItemStorage*) override {}
    void InitializeReceiver(IItemStorage*) override {}
    bool CanReceiveItem(DataObjects::ItemType) override { return true; }
    bool ReceiveItem(DataObjects::ItemType, std::function<void(bool)>) override {
        ++count;
        return true;
    }

private:
    engine::Event<> onReceive_;
};

struct BeltsWorld {
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    CountingReceiver receiver;
    std::vector<ConveyorSystem*> belts;
    std::vector<engine::EventConnection> loops;

    engine::GameObject& Make(const char* name, engine::Transform* parent, engine::Vector3 local = {}) {
        engine::GameObject& object = *scene->CreateObject(name);
        if (parent) object.transform().SetParent(parent, false);
        object.transform().SetLocalPosition(local);
        return object;
    }

    template <class Block>
    Block* Path(engine::Transform& belt, float from, float to) {
        engine::GameObject& object = Make("Path", &belt);
        auto& a = Make("a", &object.transform(), {from, 0, 0});
        auto& b = Make("b", &object.transform(), {to, 0, 0.5f});
        auto* block = object.AddComponent<Block>();
        block->SetWaypoints({&a.transform(), &b.transform()});
        block->Recalculate();
        return block;
    }

    ConveyorSystem* MakeBelt(int index, int items) {
        engine::GameObject& object = Make("Belt", nullptr, {0, 0, 2.0f * static_cast<float>(index)});
        auto* belt = object.AddComponent<ConveyorSystem>();
        belt->SetDrivenPoses(driven);
        auto* waiter = Make("Wait", &object.transform()).AddComponent<WaiterBlock>();
        waiter->SetDuration(2.0f);
        belt->SetBlocks({Path<SpawningMoverBlock>(object.transform(), 0, 1), Path<MoverBlock>(object.transform(), 1, 6),
                         waiter, Path<MoverBlock>(object.transform(), 6, 8)});
        belt->SetTargetReceiver(&receiver);
        const float duration = 100.0f;  // one exit a second per belt at 100 items
        belt->SetDuration(duration);
        loops.push_back(belt->OnItemExited().Connect([belt](Transportable& t) { belt->Insert(&t); }));
        for (int i = 0; i < items; ++i) {
            auto* item = Make("Item", &object.transform()).AddComponent<Transportable>();
            this->items.push_back(&item->transform());
            belt->Insert(item);
            belt->Process(duration / static_cast<float>(items));
        }
        return belt;
    }

    bool driven = true;
    std::vector<engine::Transform*> items;

    BeltsWorld(int beltCount, int itemsPerBelt, bool drivenPoses) : driven(drivenPoses) {
        engine::Log::SetConsoleEnabled(false);
        scene = &engine.scenes().CreateScene("Belts");
        for (int b = 0; b < beltCount; ++b) belts.push_back(MakeBelt(b, itemsPerBelt));
        engine.Frame(1.0 / 60);  // starts the belts
    }
};

void RunBelts(benchmark::State& state, bool driven, bool read) {
    const int beltCount = static_cast<int>(state.range(0));
    const int itemsPerBelt = static_cast<int>(state.range(1));
    BeltsWorld world(beltCount, itemsPerBelt, driven);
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
BENCHMARK(BM_BeltsFrameAndRead)->Args({1000, 100})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BeltsFramePlainAndRead)->Args({1000, 100})->Unit(benchmark::kMicrosecond);

}  // namespace
