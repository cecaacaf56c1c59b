#pragma once
// The frame's renderers sorted into batches: opaque ones grouped by mesh and texture, then
// transparent ones back to front. Each mesh's instances sit in one array, so a batch is a
// range of it drawn with one instanced call.

#include <array>
#include <vector>

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "app/render/InstanceData.h"
#include "engine/math/Bounds.h"
#include "engine/render/MeshKind.h"

namespace engine {
class SceneManager;
class Renderer;
}  // namespace engine

namespace app {

class TextureCache;

inline constexpr std::size_t kMeshKindCount = 6;

struct DrawBatch {
    engine::MeshKind mesh;
    GLuint texture;
    std::size_t first;
    std::size_t count;
};

class DrawList {
public:
    // Gathers every enabled renderer on an active object of the loaded scenes.
    void Collect(const engine::SceneManager& scenes, TextureCache& textures);
    // Orders and packs the gathered renderers for a viewer at `eye`.
    void Build(glm::vec3 eye);

    const std::vector<InstanceData>& Instances(engine::MeshKind mesh) const {
        return instances_[static_cast<std::size_t>(mesh)];
    }
    const std::vector<DrawBatch>& opaque() const { return opaqueBatches_; }
    const std::vector<DrawBatch>& transparent() const { return transparentBatches_; }
    // Box around every gathered renderer (a unit box at the origin when there is none).
    const engine::Bounds& bounds() const { return bounds_; }
    std::size_t size() const { return items_.size(); }

private:
    struct Item {
        engine::MeshKind mesh;
        GLuint texture;
        bool transparent;
        InstanceData data;
        float depth;
    };
    void Add(const engine::Renderer& renderer, TextureCache& textures);
    void Pack(const Item& item, std::vector<DrawBatch>& batches);

    std::vector<Item> items_;
    std::array<std::vector<InstanceData>, kMeshKindCount> instances_;
    std::vector<DrawBatch> opaqueBatches_, transparentBatches_;
    engine::Bounds bounds_;
    bool haveBounds_ = false;
};

}  // namespace app
