// Cost of one Add and one Take on a stacked storage already holding N items, beside the same work
// done the plain way the storage used to do it: every change counts the live items by resolving
// every handle and re-lays out the whole stack (each item's parent, local position and rotation).
// The storage lays out only the slot that changes, so its cost should not grow with N; the plain
// one's grows linearly. Both stacks have no grid (a slot per unit of height) and no capacity, so
// no slot markers: only the stack itself is measured. Timed manually around a run of kRun calls
// of one kind (so the clock's own cost is shared out); the opposite calls that bring the stack
// back to N, in the same order, run outside the timing. Reported per call.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/Handle.h"
#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"

namespace {

using Corvanith::GameName::Transportable;
using Corvanith::GameName::TransportableStorage;

// The storage's old add and take, reduced to the stack itself (no capacity, no events): the live
// count, the dead-entry sweep and the full re-layout on every change.
class PlainStack {
public:
    explicit PlainStack(engine::Transform& root) : root_(root) {}

    bool Add(Transportable* item) {
        DropDeadEntries();
        if (!item) return false;
        items_.emplace_back(item);
        UpdateStorage();
        return true;
    }

    Transportable* Take() {
        DropDeadEntries();
        if (items_.empty()) return nullptr;
        Transportable* item = items_.back().Get();
        items_.pop_back();
        UpdateStorage();
        if (item) item->transform().SetParent(nullptr, true);
        return item;
    }

    // Stores the items with one layout at the end (filling by Add would take quadratic time).
    void Fill(const std::vector<Transportable*>& items) {
        items_.assign(items.begin(), items.end());
        UpdateStorage();
    }

    int Count() const {
        return static_cast<int>(std::count_if(items_.begin(), items_.end(), [](const auto& h) { return h.Get(); }));
    }

private:
    bool DropDeadEntries() {
        return std::erase_if(items_, [](const engine::Handle<Transportable>& h) { return !h.Get(); }) > 0;
    }

    static engine::Vector3 GetPosition(int index) { return engine::Vector3{0, static_cast<float>(index), 0}; }

    void UpdateStorage() {
        int slot = Count();
        for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
            Transportable* item = it->Get();
            if (!item) continue;
            --slot;
            engine::Transform& t = item->transform();
            if (t.parent() != &root_) t.SetParent(&root_);
            t.SetLocalPosition(GetPosition(slot));
            t.SetLocalRotation(engine::Quaternion::identity());
        }
    }

    engine::Transform& root_;
    std::vector<engine::Handle<Transportable>> items_;
};

constexpr int kRun = 16;

template <class Stack, bool TimeAdd>
void TimeRuns(benchmark::State& state, Stack& stack) {
    using Clock = std::chrono::steady_clock;
    std::array<Transportable*, kRun> moved{};
    const auto takeRun = [&] {
        for (Transportable*& item : moved) item = stack.Take();
    };
    const auto addRun = [&] {
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) benchmark::DoNotOptimize(stack.Add(*it));
    };
    for (auto _ : state) {
        Clock::time_point start, end;
        if constexpr (TimeAdd) {
            takeRun();
            start = Clock::now();
            addRun();
            end = Clock::now();
        } else {
            start = Clock::now();
            takeRun();
            end = Clock::now();
            addRun();
        }
        state.SetIterationTime(std::chrono::duration<double>(end - start).count() / kRun);
    }
    state.counters["items"] = static_cast<double>(stack.Count());
}

template <bool Plain, bool TimeAdd>
void BM_Stack(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Bench");
    const int items = static_cast<int>(state.range(0));
    if constexpr (Plain) {
        PlainStack stack(scene.CreateObject("Plain Stack")->transform());
        std::vector<Transportable*> made;
        for (int i = 0; i < items; ++i) made.push_back(scene.CreateObject("Item")->AddComponent<Transportable>());
        stack.Fill(made);
        TimeRuns<PlainStack, TimeAdd>(state, stack);
    } else {
        TransportableStorage& storage = *scene.CreateObject("Stack")->AddComponent<TransportableStorage>();
        storage._maxCapacity = -1;
        for (int i = 0; i < items; ++i) storage.Add(scene.CreateObject("Item")->AddComponent<Transportable>());
        TimeRuns<TransportableStorage, TimeAdd>(state, storage);
    }
}

// Fixed iteration counts: the untimed half of each iteration can cost far more than the timed
// one, so letting the library aim at a manual time would run for minutes. About 0.3 s a run.
std::int64_t Iterations(bool plain, int items) {
    return plain ? std::max(8, 800'000 / items) : std::max(500, 20'000'000 / (items + 1000));
}

template <bool Plain, bool TimeAdd>
void Register(const char* name) {
    for (const int items : {100, 1000, 10000, 100000})
        benchmark::RegisterBenchmark(name, BM_Stack<Plain, TimeAdd>)
            ->Arg(items)
            ->Iterations(Iterations(Plain, items))
            ->UseManualTime()
            ->Unit(benchmark::kNanosecond);
}

[[maybe_unused]] const bool kRegistered = [] {
    Register<false, true>("BM_StackedStorageAdd");
    Register<false, false>("BM_StackedStorageTake");
    Register<true, true>("BM_StackedStoragePlainAdd");
    Register<true, false>("BM_StackedStoragePlainTake");
    return true;
}();

}  // namespace
