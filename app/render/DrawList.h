#pragma once
// The frame's renderers sorted into batches: opaque ones grouped by mesh and texture, nearest
// first, then transparent ones back to front. Each mesh's instances sit in one array, so a batch is a
// range of it drawn with one instanced call. Renderers outside the view are left out; the
// opaque ones outside it whose shadow can fall into it are kept for the shadow pass only.
// Every buffer is kept from frame to frame, so a frame of the same size allocates nothing.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "app/render/GlApi.h"
#include "app/render/InstanceData.h"
#include "engine/math/Bounds.h"
#include "engine/render/MeshKind.h"

namespace engine {
class Camera;
class GameObject;
class SceneManager;
class Renderer;
class Transform;
}  // namespace engine

namespace app {

class TextureLookup;
struct ViewCamera;

inline constexpr std::size_t kMeshKindCount = 6;

struct DrawBatch {
    engine::MeshKind mesh;
    GLuint texture;
    std::size_t first;
    std::size_t count;
    // The opaque order key of the batch's nearest renderer (see DrawList::Classify).
    float nearest;
};

// The world matrix of a transform (local to world, scale then rotation then translation up
// the chain): the one place the draw list reads poses from.
glm::mat4 WorldMatrix(const engine::Transform& transform);

class DrawList {
public:
    // Gathers every enabled renderer on an active object of the loaded scenes, and the main
    // camera and the player met on the way.
    void Collect(const engine::SceneManager& scenes, TextureLookup& textures);
    // Culls the gathered renderers against `view`, keeps the shadow casters for a light that
    // looks along `lightView`, and orders and packs what is left.
    void Build(const ViewCamera& view, const glm::mat4& lightView);

    const std::vector<InstanceData>& Instances(engine::MeshKind mesh) const {
        return instances_[static_cast<std::size_t>(mesh)];
    }
    // The gathered renderer (its place in the scenes' order) behind each instance of the mesh.
    const std::vector<std::uint32_t>& Sources(engine::MeshKind mesh) const {
        return sources_[static_cast<std::size_t>(mesh)];
    }
    // Opaque batches nearest first, and each one's instances nearest first, so that the depth
    // test turns away hidden pixels before they are shaded.
    const std::vector<DrawBatch>& opaque() const { return opaqueBatches_; }
    const std::vector<DrawBatch>& transparent() const { return transparentBatches_; }
    // One batch per mesh: the opaque renderers in view and those casting into it.
    const std::vector<DrawBatch>& shadowCasters() const { return shadowBatches_; }
    // Where shadows can be seen: the box of the renderers in view within the scene's part of
    // the view volume; empty when nothing is in view.
    const std::optional<engine::Bounds>& receivers() const { return receivers_; }
    // Box around every gathered renderer (a unit box at the origin when there is none).
    const engine::Bounds& bounds() const { return bounds_; }
    // Renderers gathered, and those drawn in view after culling.
    std::size_t gathered() const { return items_.size(); }
    std::size_t drawn() const { return drawn_; }
    std::size_t casters() const { return casters_; }
    // The main camera as engine::FindMainCamera picks it: the active scene's first, else the
    // first of any scene; nullptr when there is none.
    const engine::Camera* mainCamera() const { return activeCamera_ ? activeCamera_ : firstCamera_; }
    // The first active object tagged "Player" in the active scene, or nullptr.
    const engine::GameObject* player() const { return player_; }

private:
    enum class Use : std::uint8_t { InView, ShadowOnly, Transparent, Unused };
    struct Item {
        engine::MeshKind mesh;
        GLuint texture;
        bool transparent;
        Use use;
        float depth;
        engine::Bounds bounds;
        InstanceData data;
    };
    void Visit(const engine::GameObject& object, bool activeScene, TextureLookup& textures);
    void Add(const engine::Renderer& renderer, TextureLookup& textures);
    void Classify(const ViewCamera& view, const glm::mat4& lightView);
    void Sort();
    void Pack(std::uint32_t source, std::vector<DrawBatch>& batches);

    std::vector<Item> items_;
    std::vector<std::uint32_t> order_;
    std::array<std::vector<InstanceData>, kMeshKindCount> instances_;
    std::array<std::vector<std::uint32_t>, kMeshKindCount> sources_;
    std::vector<DrawBatch> opaqueBatches_, transparentBatches_, shadowBatches_;
    engine::Bounds bounds_;
    bool haveBounds_ = false;
    std::optional<engine::Bounds> receivers_;
    std::size_t drawn_ = 0, casters_ = 0;
    const engine::Camera* activeCamera_ = nullptr;
    const engine::Camera* firstCamera_ = nullptr;
    const engine::GameObject* player_ = nullptr;
};

}  // namespace app
