// Reading the world position, rotation and local-to-world matrix of 10,000 objects three levels
// below their roots (10 roots, 10 children each, 10 below those, 10 below those), with rotations
// and uneven scales at every level. "Cached" reads the transforms' cached poses; "Walk" is the
// uncached way: every value computed by walking up the parents, and the matrix read off the
// images of the origin and the axes (four point walks). Both run on the same scene in one run.
// "Still": nothing moves; "RootsMoved": every root moves once per frame before the reads, so
// every cached pose is recomputed once. BM_TransformMoveRoots times the moves alone (the
// marking of the 11,110 transforms below the roots), the part of RootsMoved that is not reading.
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/loop/Engine.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/support/TransformWalk.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Transform;
using engine::Vector3;

using transformwalk::WalkMatrix;
using transformwalk::WalkPosition;
using transformwalk::WalkRotation;

constexpr int kFanOut = 10;
constexpr int kRoots = 10;

struct DeepScene {
    engine::Engine engine;
    std::vector<Transform*> roots;
    std::vector<Transform*> leaves;

    DeepScene() {
        engine::Scene& scene = engine.scenes().CreateScene("Bench");
        for (int r = 0; r < kRoots; ++r) {
            Transform& root = scene.CreateObject("Root")->transform();
            Shape(root, r);
            roots.push_back(&root);
            Grow(scene, root, 3, r);
        }
    }
    static void Shape(Transform& t, int i) {
        t.SetLocalPosition({0.5f * static_cast<float>(i % 7), 0.25f, -0.3f * static_cast<float>(i % 5)});
        t.SetLocalEulerAngles({3.0f * static_cast<float>(i % 11), 17.0f * static_cast<float>(i % 13), 5.0f});
        t.SetLocalScale({1.0f + 0.1f * static_cast<float>(i % 3), 0.9f, 1.1f});
    }
    void Grow(engine::Scene& scene, Transform& parent, int levels, int seed) {
        for (int c = 0; c < kFanOut; ++c) {
            Transform& child = scene.CreateObject("Node")->transform();
            child.SetParent(&parent, false);
            Shape(child, seed * kFanOut + c);
            if (levels > 1)
                Grow(scene, child, levels - 1, seed * kFanOut + c);
            else
                leaves.push_back(&child);
        }
    }
    void MoveRoots(int frame) {
        const float step = 0.001f * static_cast<float>(frame % 1000);
        for (Transform* root : roots) root->SetLocalPosition({step, 0.25f, -step});
    }
};

struct Cached {
    static void Read(const Transform& t) {
        benchmark::DoNotOptimize(t.position());
        benchmark::DoNotOptimize(t.rotation());
        benchmark::DoNotOptimize(t.localToWorldMatrix());
    }
};
struct Walk {
    static void Read(const Transform& t) {
        benchmark::DoNotOptimize(WalkPosition(t));
        benchmark::DoNotOptimize(WalkRotation(t));
        benchmark::DoNotOptimize(WalkMatrix(t));
    }
};

template <class Reader, bool MoveRoots>
void BM_TransformRead(benchmark::State& state) {
    DeepScene scene;
    int frame = 0;
    for (auto _ : state) {
        if constexpr (MoveRoots) scene.MoveRoots(++frame);
        for (const Transform* leaf : scene.leaves) Reader::Read(*leaf);
        benchmark::ClobberMemory();
    }
    state.counters["objects"] = static_cast<double>(scene.leaves.size());
    state.counters["per_object"] =
        benchmark::Counter(static_cast<double>(scene.leaves.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_TransformMoveRoots(benchmark::State& state) {
    DeepScene scene;
    for (const Transform* leaf : scene.leaves) Cached::Read(*leaf);
    int frame = 0;
    for (auto _ : state) {
        scene.MoveRoots(++frame);
        state.PauseTiming();
        for (const Transform* leaf : scene.leaves) benchmark::DoNotOptimize(leaf->position());
        state.ResumeTiming();
    }
}

BENCHMARK(BM_TransformRead<Cached, false>)->Name("BM_TransformRead/Still/Cached")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransformRead<Walk, false>)->Name("BM_TransformRead/Still/Walk")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransformRead<Cached, true>)->Name("BM_TransformRead/RootsMoved/Cached")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransformRead<Walk, true>)->Name("BM_TransformRead/RootsMoved/Walk")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransformMoveRoots)->Unit(benchmark::kMicrosecond);

}  // namespace
