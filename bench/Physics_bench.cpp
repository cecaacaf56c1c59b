// Cost of one physics step: N colliders (spheres and boxes of size about 1, a third of them
// triggers) in a square area, M of which take a random-walk step before each physics step.
// Reported per step, with the number of overlapping trigger pairs and events delivered.
//
// Each figure is set beside the same work done the plain way (bench/PhysicsPlainWorld.h: the
// whole grid rebuilt at each step, a removal scanning every pair) in the same run:
//   BM_PhysicsStep / BM_PhysicsStepPlain   one step of the same scene and the same moves;
//   BM_PhysicsPoseReads                    the world-shape reads alone (every collider's pose);
//   BM_PhysicsQuery / ...Plain             a character-sized box query after each step, from
//                                          the world's kept shapes / every shape computed;
//   BM_PhysicsRemoval / ...Plain           every collider of a crowd of overlapping triggers
//                                          leaving the world, one by one, exits delivered;
//   BM_PhysicsTeardown                     such a crowd's scene unloaded (objects destroyed).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "bench/PhysicsPlainWorld.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

// Counts the trigger hooks it receives, so each event costs a real call.
class ContactCounter : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider&) override { ++count; }
    void OnTriggerStay(engine::Collider&) override { ++count; }
    void OnTriggerExit(engine::Collider&) override { ++count; }
    static inline std::uint64_t count = 0;
};

struct Lcg {
    std::uint64_t state;
    float Next(float lo, float hi) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
    }
};

// The stepping scene: `count` colliders in a square of `side`, the first `movers` of which move.
struct Crowd {
    engine::Engine engine;
    std::vector<engine::Collider*> colliders;
    std::vector<engine::Transform*> moving;
    Lcg rng{12345};
    float side;

    Crowd(int count, int movers, float side_) : side(side_) {
        engine::Scene& scene = engine.scenes().CreateScene("Bench");
        for (int i = 0; i < count; ++i) {
            engine::GameObject* go = scene.CreateObject("Collider");
            go->transform().SetPosition(engine::Vector3{rng.Next(0, side), 0, rng.Next(0, side)});
            engine::Collider* c = nullptr;
            if (i % 2) {
                c = go->AddComponent<engine::SphereCollider>();
            } else {
                c = go->AddComponent<engine::BoxCollider>();
            }
            c->isTrigger = i % 3 == 0;
            go->AddComponent<ContactCounter>();
            colliders.push_back(c);
            if (i < movers) moving.push_back(&go->transform());
        }
    }

    void Move() {
        for (engine::Transform* t : moving) {
            engine::Vector3 p = t->position() + engine::Vector3{rng.Next(-0.5f, 0.5f), 0, rng.Next(-0.5f, 0.5f)};
            p.x = std::clamp(p.x, 0.0f, side);
            p.z = std::clamp(p.z, 0.0f, side);
            t->SetPosition(p);
        }
    }
};

void ReportStep(benchmark::State& state, std::uint64_t pairs, std::uint64_t eventsBefore) {
    const auto steps = static_cast<double>(state.iterations());
    state.counters["pairs"] = static_cast<double>(pairs) / steps;
    state.counters["calls_per_step"] = static_cast<double>(ContactCounter::count - eventsBefore) / steps;
    state.counters["ns_per_collider"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Args: colliders, movers, side of the square area.
void BM_PhysicsStep(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<float>(state.range(2)));
    engine::PhysicsWorld& world = crowd.engine.physics();
    world.Step();
    const std::uint64_t eventsBefore = ContactCounter::count;
    std::uint64_t pairs = 0, moved = 0;
    for (auto _ : state) {
        crowd.Move();
        world.Step();
        pairs += world.pairCount();
        moved += world.movedCount();
    }
    ReportStep(state, pairs, eventsBefore);
    state.counters["rebinned"] = static_cast<double>(moved) / static_cast<double>(state.iterations());
}

// The same scene and moves, stepped the plain way (the engine's own world is not stepped).
void BM_PhysicsStepPlain(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<float>(state.range(2)));
    physicsbench::PlainPhysicsWorld world(crowd.colliders);
    world.Step();
    const std::uint64_t eventsBefore = ContactCounter::count;
    std::uint64_t pairs = 0;
    for (auto _ : state) {
        crowd.Move();
        world.Step();
        pairs += world.pairCount();
    }
    ReportStep(state, pairs, eventsBefore);
}

// What a step spends reading poses: every collider's world shape, nothing else.
void BM_PhysicsPoseReads(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<float>(state.range(2)));
    for (auto _ : state) {
        crowd.Move();
        for (const engine::Collider* c : crowd.colliders) benchmark::DoNotOptimize(c->WorldShape());
    }
    state.counters["ns_per_collider"] =
        benchmark::Counter(static_cast<double>(state.range(0)) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void StepArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"colliders", "moving", "side"})
        ->Args({1000, 100, 100})
        ->Args({10000, 1000, 316})  // same density as the first: cost should grow about tenfold
        ->Args({10000, 1000, 100})  // ten times denser: ten times the nearby pairs as well
        ->Args({1000, 0, 100})      // nothing moves: the floor of a step (checks and stays)
        ->Args({10000, 0, 316})
        ->Unit(benchmark::kMicrosecond);
}

// Sixteen solid-only box queries, as walking characters make, after a step and more moves
// (untimed). Reported per query.
void RunQueries(benchmark::State& state, bool plain) {
    constexpr int kQueries = 16;
    Crowd crowd(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<float>(state.range(2)));
    crowd.engine.physics().Step();
    const float side = static_cast<float>(state.range(2));
    std::vector<engine::Collider*> found;
    std::size_t hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        crowd.Move();
        crowd.engine.physics().Step();
        crowd.Move();  // some colliders moved since the step: their kept shapes are stale
        state.ResumeTiming();
        for (int q = 0; q < kQueries; ++q) {
            const engine::Bounds box{engine::Vector3{crowd.rng.Next(0, side), 0.9f, crowd.rng.Next(0, side)},
                                     engine::Vector3{0.4f, 0.75f, 0.4f}};
            if (plain) {
                found.clear();
                for (engine::Collider* c : crowd.colliders)
                    if (!c->isTrigger && engine::ShapeOverlapsBox(c->WorldShape(), box)) found.push_back(c);
            } else {
                crowd.engine.physics().OverlapBox(box, false, found);
            }
            hits += found.size();
        }
    }
    const double queries = static_cast<double>(state.iterations()) * kQueries;
    state.counters["hits"] = static_cast<double>(hits) / queries;
    state.counters["ns_per_query"] = benchmark::Counter(kQueries * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
}

void BM_PhysicsQuery(benchmark::State& state) { RunQueries(state, false); }
void BM_PhysicsQueryPlain(benchmark::State& state) { RunQueries(state, true); }

BENCHMARK(BM_PhysicsQuery)->Args({1000, 100, 100})->Args({1000, 0, 100})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsQueryPlain)->Args({1000, 100, 100})->Args({1000, 0, 100})->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_PhysicsStep)->Apply(StepArgs);
BENCHMARK(BM_PhysicsStepPlain)->Apply(StepArgs);
BENCHMARK(BM_PhysicsPoseReads)->Apply(StepArgs);

// --- Leaving the world ---

// `count` trigger spheres of radius 0.5 on a square lattice 0.6 apart: each overlaps its eight
// nearest neighbours (about four pairs per collider), all entered after one step.
struct Lattice {
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    engine::Scene* scene = nullptr;
    std::vector<engine::Collider*> colliders;

    explicit Lattice(int count) {
        scene = &engine->scenes().CreateScene("Lattice");
        const int row = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
        for (int i = 0; i < count; ++i) {
            engine::GameObject* go = scene->CreateObject("Trigger");
            go->transform().SetPosition(
                engine::Vector3{0.6f * static_cast<float>(i % row), 0, 0.6f * static_cast<float>(i / row)});
            colliders.push_back(go->AddComponent<engine::SphereCollider>());
            go->AddComponent<ContactCounter>();
        }
    }
};

using Clock = std::chrono::steady_clock;

void SetSeconds(benchmark::State& state, Clock::time_point start) {
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
}

// Every collider disabled in turn: each leaves the world and ends its pairs, exits delivered.
void BM_PhysicsRemoval(benchmark::State& state) {
    double pairs = 0;
    for (auto _ : state) {
        Lattice lattice(static_cast<int>(state.range(0)));
        lattice.engine->physics().Step();
        pairs = static_cast<double>(lattice.engine->physics().pairCount());
        const Clock::time_point start = Clock::now();
        for (engine::Collider* c : lattice.colliders) c->SetEnabled(false);
        SetSeconds(state, start);
        if (lattice.engine->physics().pairCount() != 0) state.SkipWithError("pairs left after the removal");
    }
    state.counters["pairs"] = pairs;
}

// The same removals the plain way (the colliders stay in the engine's world, which is idle).
void BM_PhysicsRemovalPlain(benchmark::State& state) {
    double pairs = 0;
    for (auto _ : state) {
        Lattice lattice(static_cast<int>(state.range(0)));
        physicsbench::PlainPhysicsWorld world(lattice.colliders);
        world.Step();
        pairs = static_cast<double>(world.pairCount());
        const Clock::time_point start = Clock::now();
        for (engine::Collider* c : lattice.colliders) world.Remove(*c);
        SetSeconds(state, start);
        if (world.pairCount() != 0) state.SkipWithError("pairs left after the removal");
    }
    state.counters["pairs"] = pairs;
}

// The lattice's scene unloaded: every object disabled and destroyed, the whole engine's work.
void BM_PhysicsTeardown(benchmark::State& state) {
    double pairs = 0;
    for (auto _ : state) {
        Lattice lattice(static_cast<int>(state.range(0)));
        lattice.engine->physics().Step();
        pairs = static_cast<double>(lattice.engine->physics().pairCount());
        const Clock::time_point start = Clock::now();
        lattice.engine->scenes().UnloadScene(*lattice.scene);
        SetSeconds(state, start);
        if (lattice.engine->physics().colliderCount() != 0) state.SkipWithError("colliders left after the unload");
    }
    state.counters["pairs"] = pairs;
}

BENCHMARK(BM_PhysicsRemoval)->Arg(2000)->Arg(6000)->Arg(60000)->UseManualTime()->Unit(benchmark::kMillisecond);
// The plain removal grows with the square of the count: 60,000 would take minutes.
BENCHMARK(BM_PhysicsRemovalPlain)->Arg(2000)->Arg(6000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PhysicsTeardown)->Arg(6000)->Arg(60000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
