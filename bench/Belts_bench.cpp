// Cost of one frame of belts: N belts carrying M items each, laid out over every block kind
// (growing in, moving, waiting, moving). Each exited item is put straight back on its belt, so
// the count stays steady and the measured frames include the exits of a running line. One
// timed iteration is one engine frame of 1/60 s; "ns_per_item" divides it by the items
// carried, which should stay flat as the count grows (100 items a belt on 100, 1,000 and
// 10,000 belts: 10k, 100k and 1M items).
//
// BM_BeltsFramePlain runs the same floors on PlainBelt, the belt's layout as it was before its
// items were laid out in chunks and runs: one object walk per item, resolving its handle,
// choosing its block and calling the block for it alone. The two in one run give the ratio.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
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

// The belt's per-item layout before the chunked passes, kept for comparison: the same clock,
// blocks, exits and re-insertion as ConveyorSystem, without surfaces, stats or storages.
class PlainBelt : public engine::Component {
public:
    struct QueueItem {
        float InsertTime = 0.0f;
        engine::Handle<Transportable> Item;
        engine::Transform* ItemTransform = nullptr;
    };

    void SetBlocks(ConveyorBlockList blocks) { _blocks = std::move(blocks); }
    void SetTargetReceiver(IItemReceiver* receiver) { _receiver = receiver; }
    void SetDuration(float seconds) { _duration = seconds; }
    engine::Event<Transportable&>& OnItemExited() { return _onItemExited; }

    void Insert(Transportable* item) {
        _itemsOnBelt.push_back(QueueItem{_time, engine::Handle<Transportable>(item), &item->transform()});
        for (engine::Rigidbody* body : item->gameObject().GetComponentsInChildren<engine::Rigidbody>(true)) {
            body->isKinematic = true;
            for (engine::Collider* collider : body->gameObject().GetComponents<engine::Collider>())
                collider->SetEnabled(false);
        }
        Process(0.0f);
    }

    void Process(float timeStep) {
        _time += timeStep;
        LayOut();
        if (_exiting) return;
        ExitDueItems();
    }

    void Update() override {
        if (_receiver->CanReceiveItem(DataObjects::ItemType::Box)) Process(engine::Time().deltaTime);
    }

private:
    void LayOut() {
        _liveBlocks.resize(_blocks.size(), nullptr);
        _roles.resize(_blocks.size(), ConveyorBlockRole::Other);
        for (std::size_t i = 0; i < _blocks.size(); ++i) {
            BaseConveyorBlock* block = _blocks[i].Get();
            if (block != _liveBlocks[i]) _roles[i] = block ? RoleOf(*block) : ConveyorBlockRole::Other;
            _liveBlocks[i] = block;
            if (block) block->BeginStep(transform());
        }
        const std::size_t count = _itemsOnBelt.size();
        for (std::size_t i = 0; i < count; ++i) {
            const QueueItem& entry = _itemsOnBelt[i];
            Transportable* item = entry.Item.Get();
            if (!item) continue;
            if (_liveBlocks.empty()) {
                if (!_exiting) _exitQueue.push_back(entry);
                continue;
            }
            LayOutItem(entry, *item);
        }
        for (BaseConveyorBlock* block : _liveBlocks)
            if (block) block->EndStep();
    }

    void LayOutItem(const QueueItem& entry, Transportable& item) {
        const std::size_t count = _liveBlocks.size();
        float p = (_time - entry.InsertTime) / _duration;
        if (p < 0.0f) p = 0.0f;
        if (p < 1.0f) {
            const float k = p * static_cast<float>(count);
            const std::size_t i = std::min(static_cast<std::size_t>(k), count - 1);
            BaseConveyorBlock* block = _liveBlocks[i];
            if (!block) return;
            block->Place(k - static_cast<float>(i), item, *entry.ItemTransform);
            if (_roles[i] == ConveyorBlockRole::Waiter)
                if (engine::GameObject* sticker = item.Sticker.Get(); sticker && !sticker->activeSelf())
                    sticker->SetActive(true);
            return;
        }
        if (BaseConveyorBlock* last = _liveBlocks.back()) last->Place(1.0f, item, *entry.ItemTransform);
        if (!_exiting) _exitQueue.push_back(entry);
    }

    void ExitDueItems() {
        if (_exitQueue.empty()) return;
        _exiting = true;
        for (std::size_t i = 0; i < _exitQueue.size(); ++i) {
            Transportable* item = _exitQueue[i].Item.Get();
            if (!item) continue;
            if (!_receiver->CanReceiveItem(DataObjects::ItemType::Box) || !HandOn(*item)) break;
        }
        _exitQueue.clear();
        _exiting = false;
    }

    bool HandOn(Transportable& item) {
        if (!_receiver->ReceiveItem(DataObjects::ItemType::Box, {})) return false;
        engine::Log::Info("Item exited: " + item.Name(), Name());
        const engine::Handle<Transportable> handle(&item);
        std::erase_if(_itemsOnBelt, [&](const QueueItem& q) { return q.Item == handle; });
        _onItemExited.Raise(item);
        return true;
    }

    ConveyorBlockList _blocks;
    IItemReceiver* _receiver = nullptr;
    float _duration = 2.0f;
    float _time = 0.0f;
    bool _exiting = false;
    std::vector<QueueItem> _itemsOnBelt;
    std::vector<QueueItem> _exitQueue;
    std::vector<BaseConveyorBlock*> _liveBlocks;
    std::vector<ConveyorBlockRole> _roles;
    engine::Event<Transportable&> _onItemExited;
};

template <class Belt>
struct BeltsWorld {
    engine::Engine engine;
    engine::Scene* scene = nullptr;
    CountingReceiver receiver;
    std::vector<Belt*> belts;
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

    Belt* MakeBelt(int index, int items) {
        engine::GameObject& object = Make("Belt", nullptr, {0, 0, 2.0f * static_cast<float>(index)});
        auto* belt = object.AddComponent<Belt>();
        auto* waiter = Make("Wait", &object.transform()).template AddComponent<WaiterBlock>();
        waiter->SetDuration(2.0f);
        belt->SetBlocks({Path<SpawningMoverBlock>(object.transform(), 0, 1), Path<MoverBlock>(object.transform(), 1, 6),
                         waiter, Path<MoverBlock>(object.transform(), 6, 8)});
        belt->SetTargetReceiver(&receiver);
        const float duration = 100.0f;  // one exit a second per belt at 100 items
        belt->SetDuration(duration);
        loops.push_back(belt->OnItemExited().Connect([belt](Transportable& t) { belt->Insert(&t); }));
        for (int i = 0; i < items; ++i) {
            auto* item = Make("Item", &object.transform()).template AddComponent<Transportable>();
            belt->Insert(item);
            belt->Process(duration / static_cast<float>(items));
        }
        return belt;
    }

    BeltsWorld(int beltCount, int itemsPerBelt) {
        engine::Log::SetConsoleEnabled(false);
        scene = &engine.scenes().CreateScene("Belts");
        for (int b = 0; b < beltCount; ++b) belts.push_back(MakeBelt(b, itemsPerBelt));
        engine.Frame(1.0 / 60);  // starts the belts
    }
};

template <class Belt>
void RunBeltsFrame(benchmark::State& state) {
    const int beltCount = static_cast<int>(state.range(0));
    const int itemsPerBelt = static_cast<int>(state.range(1));
    BeltsWorld<Belt> world(beltCount, itemsPerBelt);
    for (auto _ : state) world.engine.Frame(1.0 / 60);
    const double items = static_cast<double>(beltCount) * itemsPerBelt;
    state.counters["items"] = items;
    state.counters["ns_per_item"] =
        benchmark::Counter(items, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["exits"] = static_cast<double>(world.receiver.count);
}

void BM_BeltsFrame(benchmark::State& state) { RunBeltsFrame<ConveyorSystem>(state); }
void BM_BeltsFramePlain(benchmark::State& state) { RunBeltsFrame<PlainBelt>(state); }

void BeltFloors(benchmark::internal::Benchmark* b) {
    b->Args({1000, 1})
        ->Args({1000, 10})
        ->Args({100, 100})
        ->Args({1000, 100})
        ->Args({10000, 100})
        ->Args({100, 1000})
        ->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_BeltsFrame)->Apply(BeltFloors);
BENCHMARK(BM_BeltsFramePlain)->Apply(BeltFloors);

}  // namespace
