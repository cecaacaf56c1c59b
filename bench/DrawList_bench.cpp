// CPU side of drawing a frame: gathering the renderers of a floor of N boxes, choosing the view,
// culling and batching them (app::DrawList), beside the plain form it replaced in the same run
// (a walk through std::function, GetComponents lists, every pose and box read point by point up
// the parent chain, the main camera found through the scene's object list, a stable sort, no
// culling). "seen" is the share of the floor in view: 1 for a camera over the whole floor,
// 0.25 for one over a quarter of it. Reported as nanoseconds per renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/DrawList.h"
#include "app/render/TextureLookup.h"
#include "app/render/ViewCamera.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

// Stands in for texture loading: no image is read, and a name maps to one of two ids, 1 when empty
// and 2 otherwise, so texture can split a mesh's batches in two at most.
class Textures final : public app::TextureLookup {
public:
    GLuint Get(const std::string& name) override { return name.empty() ? 1 : 2; }
};

// The draw list as it was: kept here only to be measured against.
class PlainDrawList {
public:
    // Refills items_ from the active objects of each scene. Only the flag is cleared for the
    // bounds: the first Add overwrites the old box, so with no enabled renderer bounds() still
    // gives the previous one.
    void Collect(const engine::SceneManager& scenes, app::TextureLookup& textures) {
        items_.clear();
        haveBounds_ = false;
        for (std::size_t s = 0; s < scenes.sceneCount(); ++s)
            for (engine::GameObject* root : scenes.GetSceneAt(s).GetRootGameObjects())
                Walk(*root, [&](engine::GameObject& object) {
                    for (const engine::Renderer* r : object.GetComponents<engine::Renderer>())
                        if (r->enabled()) Add(*r, textures);
                });
    }
    // Needs Collect first. It sorts items_ in place, then copies each item into its mesh's
    // instance list and groups neighbours into batches. The lists are cleared rather than freed,
    // so later frames reuse their memory.
    void Build(glm::vec3 eye) {
        for (auto& list : instances_) list.clear();
        batches_.clear();
        for (Item& item : items_) {
            // Elements 12 to 14 of the column-major matrix are its translation, here the world
            // position of the mesh's centre.
            const glm::vec3 at{item.data.model[12], item.data.model[13], item.data.model[14]};
            // The squared distance orders items just as the distance would, without a square root.
            item.depth = glm::dot(at - eye, at - eye);
        }
        // Opaque items come first, grouped by mesh and texture so that equal ones become
        // neighbours and can share a batch. Transparent ones follow from far to near, as blending
        // needs. Equal items keep the order they were gathered in.
        std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
            if (a.transparent != b.transparent) return !a.transparent;
            if (a.transparent) return a.depth > b.depth;
            return std::tie(a.mesh, a.texture) < std::tie(b.mesh, b.texture);
        });
        for (const Item& item : items_) {
            auto& list = instances_[static_cast<std::size_t>(item.mesh)];
            const std::size_t index = list.size();
            list.push_back(item.data);
            // A batch is a run of consecutive slots in one mesh's list, so it grows only when the
            // new slot is the next one. With first 0 and count 3, an item at index 3 makes the
            // count 4; a change of mesh or texture starts a new batch.
            if (!batches_.empty() && batches_.back().mesh == item.mesh && batches_.back().texture == item.texture &&
                batches_.back().first + batches_.back().count == index) {
                ++batches_.back().count;
            } else {
                batches_.push_back(app::DrawBatch{item.mesh, item.texture, index, 1, 0.0f});
            }
        }
    }
    const engine::Bounds& bounds() const { return bounds_; }
    std::size_t batches() const { return batches_.size(); }

private:
    struct Item {
        engine::MeshKind mesh;
        GLuint texture;
        bool transparent;
        app::InstanceData data;
        float depth;
    };
    // Builds the matrix from four transformed points. Subtracting the moved origin leaves the axes
    // with rotation and scale but no translation. For a scale of 2 at (5, 0, 0), the point (1, 0,
    // 0) lands on (7, 0, 0), which gives the x column (2, 0, 0).
    static glm::mat4 WorldMatrix(const engine::Transform& t) {
        const engine::Vector3 o = t.TransformPoint(engine::Vector3::zero());
        const engine::Vector3 x = t.TransformPoint(engine::Vector3{1, 0, 0}) - o;
        const engine::Vector3 y = t.TransformPoint(engine::Vector3{0, 1, 0}) - o;
        const engine::Vector3 z = t.TransformPoint(engine::Vector3{0, 0, 1}) - o;
        return glm::mat4{{x.x, x.y, x.z, 0}, {y.x, y.y, y.z, 0}, {z.x, z.y, z.z, 0}, {o.x, o.y, o.z, 1}};
    }
    static void Walk(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
        // An inactive object ends the walk here, so its whole subtree is skipped too.
        if (!object.activeInHierarchy()) return;
        visit(object);
        engine::Transform& t = object.transform();
        for (std::size_t i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i).gameObject(), visit);
    }
    void Add(const engine::Renderer& r, app::TextureLookup& textures) {
        Item item{r.mesh, textures.Get(r.material.texture), r.material.transparent, {}, 0.0f};
        // Scales the mesh to meshSize and moves it to meshCenter in the object's own space. It
        // stands on the right of the product below, so it applies before the object's world pose.
        glm::mat4 m{1.0f};
        m[0][0] = r.meshSize.x;
        m[1][1] = r.meshSize.y;
        m[2][2] = r.meshSize.z;
        m[3] = glm::vec4{r.meshCenter.x, r.meshCenter.y, r.meshCenter.z, 1.0f};
        const glm::mat4 model = WorldMatrix(r.transform()) * m;
        std::memcpy(item.data.model, &model[0][0], sizeof item.data.model);
        const engine::Color c = r.material.color;
        const float color[4] = {c.r, c.g, c.b, c.a};
        std::memcpy(item.data.color, color, sizeof color);
        items_.push_back(item);
        const engine::Bounds b = r.bounds();
        // The first box is taken as it is; growing the default one instead would mix its value
        // into the result.
        if (haveBounds_) {
            bounds_.Encapsulate(b);
        } else {
            bounds_ = b;
            haveBounds_ = true;
        }
    }

    std::vector<Item> items_;
    std::array<std::vector<app::InstanceData>, app::kMeshKindCount> instances_;
    std::vector<app::DrawBatch> batches_;
    engine::Bounds bounds_{};
    bool haveBounds_ = false;
};

// The benchmark's floor: a plane, a square grid of `count` small boxes in rows of a crate
// group (a parent per row, as a level's stacks are), and a camera over `seen` of it.
struct Floor {
    engine::Engine engine;
    Textures textures;

    Floor(int count, double seen) {
        engine::Scene& scene = engine.scenes().CreateScene("Floor");
        // Rounded up so that every box has a place: 2000 boxes give side 45 and half 10.125, with
        // 44 full rows and 20 boxes in the last.
        const int side = static_cast<int>(std::ceil(std::sqrt(count)));
        const float half = side * 0.45f / 2.0f;
        engine::GameObject* floor = scene.CreateObject("Floor");
        floor->transform().SetLocalScale({2 * half, 1, 2 * half});
        floor->AddComponent<engine::Renderer>()->mesh = engine::MeshKind::Plane;
        engine::GameObject* row = nullptr;
        for (int i = 0; i < count; ++i) {
            // True at i = 0, so row is set before the first box uses it. With side 45, box 50
            // falls in row 1, column 5.
            if (i % side == 0) {
                row = scene.CreateObject("Row");
                row->transform().SetLocalPosition({-half, 0, (i / side) * 0.45f - half});
            }
            engine::GameObject* box = scene.CreateObject("Box");
            box->transform().SetParent(&row->transform(), false);
            box->transform().SetLocalPosition({(i % side) * 0.45f, 0.2f, 0});
            auto* r = box->AddComponent<engine::Renderer>();
            r->meshSize = {0.3f, 0.3f, 0.3f};
            // The colour alternates from box to box but travels in the instance data, so it does
            // not break up batches.
            r->material.color = engine::Color{0.8f, 0.5f + 0.3f * float(i % 2), 0.3f, 1.0f};
        }
        // Looking down at a square of side `sqrt(seen)` of the floor's.
        const float reach = half * static_cast<float>(std::sqrt(seen));
        engine::GameObject* camera = scene.CreateObject("Camera");
        const engine::Vector3 target{-half + reach, 0, -half + reach};
        // Both offsets scale with reach, so the camera looks down at the same angle in every case.
        // The position must be set before LookAt, which depends on it.
        camera->transform().SetPosition(target + engine::Vector3{0, reach * 2.1f, -reach * 1.6f});
        camera->transform().LookAt(target);
        camera->AddComponent<engine::Camera>()->fieldOfView = 45.0f;
    }
};

constexpr float kAspect = 1280.0f / 720.0f;
const glm::vec3 kLight = glm::normalize(glm::vec3{-0.321f, -0.766f, 0.557f});

void BM_DrawListFrame(benchmark::State& state) {
    Floor floor(static_cast<int>(state.range(0)), state.range(1) / 100.0);
    app::DrawList list;
    for (auto _ : state) {
        // Collect comes first, since the view is chosen from the camera, player and bounds it
        // gathered, and Build needs that view.
        list.Collect(floor.engine.scenes(), floor.textures);
        const app::ViewCamera view = app::ChooseView(list.mainCamera(), list.player(), kAspect, list.bounds());
        const glm::vec3 centre{list.bounds().center.x, list.bounds().center.y, list.bounds().center.z};
        // The light's view looks along kLight at the centre of the bounds, from 40 units back.
        list.Build(view, glm::lookAtLH(centre - 40.0f * kLight, centre, glm::vec3{0, 1, 0}));
        benchmark::DoNotOptimize(list.opaque().data());
    }
    // The flags turn the value into time / (iterations * value), and the 1e-9 makes that
    // nanoseconds. With 2001 renderers and 100 us a frame it shows about 50.
    state.counters["ns_per_renderer"] =
        benchmark::Counter(static_cast<double>(list.gathered()) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["drawn"] = static_cast<double>(list.drawn());
    state.counters["casters"] = static_cast<double>(list.casters());
    state.counters["batches"] = static_cast<double>(list.opaque().size() + list.transparent().size());
}

void BM_DrawListFramePlain(benchmark::State& state) {
    Floor floor(static_cast<int>(state.range(0)), state.range(1) / 100.0);
    PlainDrawList list;
    std::size_t gathered = 0;
    for (auto _ : state) {
        list.Collect(floor.engine.scenes(), floor.textures);
        const app::ViewCamera view = app::ChooseView(floor.engine.scenes(), kAspect, list.bounds());
        list.Build(view.eye);
        benchmark::DoNotOptimize(list.batches());
    }
    // The boxes plus the floor plane, which has a renderer too.
    gathered = static_cast<std::size_t>(state.range(0)) + 1;
    state.counters["ns_per_renderer"] =
        benchmark::Counter(static_cast<double>(gathered) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["batches"] = static_cast<double>(list.batches());
}

// Four runs for each benchmark. The order of the arguments matters: range(0) is the box count and
// range(1) the percentage that the benchmarks divide by 100.
void Cases(benchmark::internal::Benchmark* b) {
    for (const int count : {2000, 20000})
        for (const int seenPercent : {100, 25}) b->Args({count, seenPercent});
    b->ArgNames({"boxes", "seen_pct"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_DrawListFrame)->Apply(Cases);
BENCHMARK(BM_DrawListFramePlain)->Apply(Cases);

}  // namespace
