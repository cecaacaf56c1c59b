#include "app/render/DrawList.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <tuple>

#include "app/render/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {

// The world matrix of a transform, read off the images of its origin and axes, so parents
// with rotation and non-uniform scale come out exact.
glm::mat4 WorldMatrix(const engine::Transform& t) {
    const engine::Vector3 o = t.TransformPoint(engine::Vector3::zero());
    const engine::Vector3 x = t.TransformPoint(engine::Vector3{1, 0, 0}) - o;
    const engine::Vector3 y = t.TransformPoint(engine::Vector3{0, 1, 0}) - o;
    const engine::Vector3 z = t.TransformPoint(engine::Vector3{0, 0, 1}) - o;
    return glm::mat4{{x.x, x.y, x.z, 0}, {y.x, y.y, y.z, 0}, {z.x, z.y, z.z, 0}, {o.x, o.y, o.z, 1}};
}

glm::mat4 MeshMatrix(const engine::Renderer& r) {
    const glm::vec3 centre{r.meshCenter.x, r.meshCenter.y, r.meshCenter.z};
    const glm::vec3 size{r.meshSize.x, r.meshSize.y, r.meshSize.z};
    glm::mat4 m{1.0f};
    m[0][0] = size.x;
    m[1][1] = size.y;
    m[2][2] = size.z;
    m[3] = glm::vec4{centre, 1.0f};
    return WorldMatrix(r.transform()) * m;
}

void Walk(engine::GameObject& object, const std::function<void(engine::GameObject&)>& visit) {
    if (!object.activeInHierarchy()) return;
    visit(object);
    engine::Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) Walk(t.GetChild(i).gameObject(), visit);
}

}  // namespace

void DrawList::Collect(const engine::SceneManager& scenes, TextureCache& textures) {
    items_.clear();
    haveBounds_ = false;
    bounds_ = engine::Bounds::FromCenterSize(engine::Vector3::zero(), engine::Vector3::one());
    for (std::size_t s = 0; s < scenes.sceneCount(); ++s)
        for (engine::GameObject* root : scenes.GetSceneAt(s).GetRootGameObjects())
            Walk(*root, [&](engine::GameObject& object) {
                for (const engine::Renderer* r : object.GetComponents<engine::Renderer>())
                    if (r->enabled()) Add(*r, textures);
            });
}

void DrawList::Add(const engine::Renderer& r, TextureCache& textures) {
    Item item{r.mesh, textures.Get(r.material.texture), r.material.transparent, {}, 0.0f};
    const glm::mat4 model = MeshMatrix(r);
    std::memcpy(item.data.model, &model[0][0], sizeof item.data.model);
    const engine::Color c = r.material.color;
    const float color[4] = {c.r, c.g, c.b, c.a};
    std::memcpy(item.data.color, color, sizeof color);
    item.data.uvOffset[0] = r.material.textureOffset.x;
    item.data.uvOffset[1] = r.material.textureOffset.y;
    items_.push_back(item);
    const engine::Bounds b = r.bounds();
    if (haveBounds_) {
        bounds_.Encapsulate(b);
    } else {
        bounds_ = b;
        haveBounds_ = true;
    }
}

void DrawList::Build(glm::vec3 eye) {
    for (auto& list : instances_) list.clear();
    opaqueBatches_.clear();
    transparentBatches_.clear();
    for (Item& item : items_) {
        const glm::vec3 at{item.data.model[12], item.data.model[13], item.data.model[14]};
        item.depth = glm::dot(at - eye, at - eye);
    }
    // Opaque first, grouped; transparent after, farthest first so blending composes right.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.depth > b.depth;
        return std::tie(a.mesh, a.texture) < std::tie(b.mesh, b.texture);
    });
    for (const Item& item : items_) Pack(item, item.transparent ? transparentBatches_ : opaqueBatches_);
}

void DrawList::Pack(const Item& item, std::vector<DrawBatch>& batches) {
    auto& list = instances_[static_cast<std::size_t>(item.mesh)];
    const std::size_t index = list.size();
    list.push_back(item.data);
    if (!batches.empty()) {
        DrawBatch& last = batches.back();
        if (last.mesh == item.mesh && last.texture == item.texture && last.first + last.count == index) {
            ++last.count;
            return;
        }
    }
    batches.push_back(DrawBatch{item.mesh, item.texture, index, 1});
}

}  // namespace app
