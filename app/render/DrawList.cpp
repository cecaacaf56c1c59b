#include "app/render/DrawList.h"

#include <algorithm>
#include <cstring>
#include <tuple>

#include "app/render/Frustum.h"
#include "app/render/TextureLookup.h"
#include "app/render/ViewCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {

// The renderer's mesh unit box to world: the mesh's size and centre, then the object's pose.
glm::mat4 MeshMatrix(const engine::Renderer& r) {
    glm::mat4 m{1.0f};
    m[0][0] = r.meshSize.x;
    m[1][1] = r.meshSize.y;
    m[2][2] = r.meshSize.z;
    m[3] = glm::vec4{r.meshCenter.x, r.meshCenter.y, r.meshCenter.z, 1.0f};
    return WorldMatrix(r.transform()) * m;
}

}  // namespace

// The transform's cached matrix: a load while nothing above it moved.
glm::mat4 WorldMatrix(const engine::Transform& transform) {
    glm::mat4 m;
    std::memcpy(&m[0][0], transform.localToWorldMatrix().data(), sizeof m);
    return m;
}

void DrawList::Collect(const engine::SceneManager& scenes, TextureLookup& textures) {
    items_.clear();
    haveBounds_ = false;
    bounds_ = engine::Bounds::FromCenterSize(engine::Vector3::zero(), engine::Vector3::one());
    activeCamera_ = firstCamera_ = nullptr;
    player_ = nullptr;
    const engine::Scene* active = scenes.GetActiveScene();
    for (std::size_t s = 0; s < scenes.sceneCount(); ++s) {
        const engine::Scene& scene = scenes.GetSceneAt(s);
        for (std::size_t i = 0; i < scene.rootCount(); ++i) Visit(scene.GetRootAt(i), &scene == active, textures);
    }
}

// Depth first in child order, as the scene lists its objects; an inactive object hides its
// whole subtree.
void DrawList::Visit(const engine::GameObject& object, bool activeScene, TextureLookup& textures) {
    if (!object.activeInHierarchy()) return;
    if (activeScene && !player_ && object.CompareTag("Player")) player_ = &object;
    const auto& components = object.Components();
    // The first component is the transform.
    for (std::size_t c = 1; c < components.size(); ++c) {
        const engine::Component* component = components[c].get();
        if (const auto* r = dynamic_cast<const engine::Renderer*>(component)) {
            if (r->enabled()) Add(*r, textures);
        } else if (const auto* camera = dynamic_cast<const engine::Camera*>(component); camera && camera->enabled()) {
            if (!firstCamera_) firstCamera_ = camera;
            if (activeScene && !activeCamera_) activeCamera_ = camera;
        }
    }
    const engine::Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) Visit(t.GetChild(i).gameObject(), activeScene, textures);
}

void DrawList::Add(const engine::Renderer& r, TextureLookup& textures) {
    Item& item = items_.emplace_back();
    item.mesh = r.mesh;
    item.texture = textures.Get(r.material.texture);
    item.transparent = r.material.transparent;
    item.use = Use::Unused;
    item.depth = 0.0f;
    const glm::mat4 model = MeshMatrix(r);
    std::memcpy(item.data.model, &model[0][0], sizeof item.data.model);
    const engine::Color c = r.material.color;
    const float color[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(item.data.color, color, sizeof color);
    item.data.uvOffset[0] = r.material.textureOffset.x;
    item.data.uvOffset[1] = r.material.textureOffset.y;
    item.data.padding[0] = item.data.padding[1] = 0.0f;
    // The mesh's unit box under the model matrix: the same box Renderer::bounds() encloses.
    item.bounds = TransformBounds(model, engine::Bounds{engine::Vector3::zero(), engine::Vector3::one() * 0.5f});
    if (haveBounds_) {
        bounds_.Encapsulate(item.bounds);
    } else {
        bounds_ = item.bounds;
        haveBounds_ = true;
    }
}

void DrawList::Build(const ViewCamera& view, const glm::mat4& lightView) {
    for (auto& list : instances_) list.clear();
    for (auto& list : sources_) list.clear();
    opaqueBatches_.clear();
    transparentBatches_.clear();
    shadowBatches_.clear();
    Classify(view, lightView);
    Sort();
    std::array<std::size_t, kMeshKindCount> casting{};
    drawn_ = casters_ = 0;
    for (const std::uint32_t index : order_) {
        const Item& item = items_[index];
        const auto mesh = static_cast<std::size_t>(item.mesh);
        switch (item.use) {
            case Use::InView:
                Pack(index, opaqueBatches_);
                ++casting[mesh];
                ++drawn_;
                break;
            case Use::ShadowOnly:
                instances_[mesh].push_back(item.data);
                sources_[mesh].push_back(index);
                ++casting[mesh];
                break;
            case Use::Transparent:
                Pack(index, transparentBatches_);
                ++drawn_;
                break;
            case Use::Unused: break;
        }
    }
    // Opaque instances in view come first in each mesh's array and the shadow-only ones right
    // after, so one range per mesh holds every caster.
    for (std::size_t mesh = 0; mesh < kMeshKindCount; ++mesh) {
        if (casting[mesh] == 0) continue;
        shadowBatches_.push_back(DrawBatch{static_cast<engine::MeshKind>(mesh), 0, 0, casting[mesh], 0.0f});
        casters_ += casting[mesh];
    }
    // Ties by mesh and texture keep the order the same from frame to frame.
    std::sort(opaqueBatches_.begin(), opaqueBatches_.end(), [](const DrawBatch& a, const DrawBatch& b) {
        return std::tie(a.nearest, a.mesh, a.texture) < std::tie(b.nearest, b.mesh, b.texture);
    });
}

// What is in view is drawn; an opaque renderer out of view is kept only when its shadow can
// fall onto something in view. Transparent renderers cast no shadow.
void DrawList::Classify(const ViewCamera& view, const glm::mat4& lightView) {
    const Frustum frustum = Frustum::FromViewProjection(view.ViewProjection());
    engine::Bounds seen{};
    bool anySeen = false;
    for (Item& item : items_) {
        const bool inView = frustum.Intersects(item.bounds);
        item.use = !inView ? Use::Unused : item.transparent ? Use::Transparent : Use::InView;
        if (!inView) continue;
        if (anySeen) {
            seen.Encapsulate(item.bounds);
        } else {
            seen = item.bounds;
            anySeen = true;
        }
        if (item.transparent) {
            const glm::vec3 at{item.data.model[12], item.data.model[13], item.data.model[14]};
            item.depth = glm::dot(at - view.eye, at - view.eye);
        } else {
            // The farthest any of its points can be: small things close by come first, and
            // large ones (a floor under everything) late, when most of what covers them is in.
            const engine::Bounds& b = item.bounds;
            const glm::vec3 centre{b.center.x, b.center.y, b.center.z}, extents{b.extents.x, b.extents.y, b.extents.z};
            item.depth = glm::length(centre - view.eye) + glm::length(extents);
        }
    }
    // Shadows only matter on surfaces in view, within the part of the view volume the scene fills.
    engine::Bounds region{};
    receivers_.reset();
    if (!anySeen || !Intersection(seen, ViewVolumeBox(view, bounds_), region)) return;
    receivers_ = region;
    const ShadowReach reach(lightView, region);
    for (Item& item : items_)
        if (item.use == Use::Unused && !item.transparent && reach.Reaches(item.bounds)) item.use = Use::ShadowOnly;
}

// Opaque in view grouped by mesh and texture and nearest first, then the shadow-only ones by
// mesh, then the transparent ones farthest first so blending composes right; ties keep the
// scene's order.
void DrawList::Sort() {
    order_.clear();
    for (std::uint32_t i = 0; i < items_.size(); ++i)
        if (items_[i].use != Use::Unused) order_.push_back(i);
    std::sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Item &x = items_[a], &y = items_[b];
        if (x.use != y.use) return x.use < y.use;
        if (x.use == Use::Transparent) return std::tie(y.depth, a) < std::tie(x.depth, b);
        if (x.use == Use::InView)
            return std::tie(x.mesh, x.texture, x.depth, a) < std::tie(y.mesh, y.texture, y.depth, b);
        return std::tie(x.mesh, x.texture, a) < std::tie(y.mesh, y.texture, b);
    });
}

void DrawList::Pack(std::uint32_t source, std::vector<DrawBatch>& batches) {
    const Item& item = items_[source];
    auto& list = instances_[static_cast<std::size_t>(item.mesh)];
    const std::size_t index = list.size();
    list.push_back(item.data);
    sources_[static_cast<std::size_t>(item.mesh)].push_back(source);
    if (!batches.empty()) {
        DrawBatch& last = batches.back();
        if (last.mesh == item.mesh && last.texture == item.texture && last.first + last.count == index) {
            ++last.count;
            return;
        }
    }
    batches.push_back(DrawBatch{item.mesh, item.texture, index, 1, item.depth});
}

}  // namespace app
