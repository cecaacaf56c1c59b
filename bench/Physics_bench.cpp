// Cost of one physics step: N colliders (spheres and boxes of size about 1, a third of them
// triggers) in a square area, M of which take a random-walk step before each physics step.
// Reported per step, with the number of overlapping trigger pairs and events delivered.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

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

// Args: colliders, movers, side of the square area.
void BM_PhysicsStep(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto movers = static_cast<int>(state.range(1));
    const auto side = static_cast<float>(state.range(2));
    engine::Engine engine;
    engine::Scene& scene = engine.scenes().CreateScene("Bench");
    Lcg rng{12345};
    std::vector<engine::Transform*> moving;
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
        if (i < movers) moving.push_back(&go->transform());
    }
    engine::PhysicsWorld& world = engine.physics();
    world.Step();
    const std::uint64_t eventsBefore = ContactCounter::count;
    std::uint64_t pairs = 0;
    for (auto _ : state) {
        for (engine::Transform* t : moving) {
            engine::Vector3 p = t->position() + engine::Vector3{rng.Next(-0.5f, 0.5f), 0, rng.Next(-0.5f, 0.5f)};
            p.x = std::clamp(p.x, 0.0f, side);
            p.z = std::clamp(p.z, 0.0f, side);
            t->SetPosition(p);
        }
        world.Step();
        pairs += world.pairCount();
    }
    const auto steps = static_cast<double>(state.iterations());
    state.counters["pairs"] = static_cast<double>(pairs) / steps;
    state.counters["calls_per_step"] = static_cast<double>(ContactCounter::count - eventsBefore) / steps;
    state.counters["ns_per_collider"] = benchmark::Counter(
        static_cast<double>(count) * 1e-9, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_PhysicsStep)
    ->ArgNames({"colliders", "moving", "side"})
    ->Args({1000, 100, 100})
    ->Args({10000, 1000, 316})  // same density as the first: cost should grow about tenfold
    ->Args({10000, 1000, 100})  // ten times denser: ten times the nearby pairs as well
    ->Unit(benchmark::kMicrosecond);

}  // namespace
