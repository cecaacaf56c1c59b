#pragma once
// Draws the loaded scenes' renderers in view: a shadow pass from the one directional light
// over the opaque renderers whose shadow can fall into the view, the opaque batches, then the
// transparent ones blended. The shadow pass draws only the part of the map the view can read,
// and while the light stays as it was, only the texels around casters that moved. Meshes and
// textures are uploaded once.

#include <array>
#include <filesystem>
#include <memory>

#include "app/render/DrawList.h"
#include "app/render/GlProgram.h"
#include "app/render/GpuMesh.h"
#include "app/render/ShadowMap.h"
#include "app/render/TextureCache.h"
#include "app/render/ViewCamera.h"

namespace engine {
class SceneManager;
}

namespace app {

class SceneRenderer {
public:
    // Needs a current OpenGL 3.3 context; textures come from `textureFolder`.
    explicit SceneRenderer(std::filesystem::path textureFolder);

    // Draws the scenes into the default framebuffer of `width` x `height` pixels.
    void Draw(const engine::SceneManager& scenes, int width, int height);
    // Renderers drawn in the last frame (in view), and the number of instanced calls that took.
    std::size_t drawnCount() const { return drawList_.drawn(); }
    std::size_t batchCount() const { return drawList_.opaque().size() + drawList_.transparent().size(); }

private:
    void UploadInstances();
    TexelRect ShadowsToRedraw(const glm::mat4& lightViewProjection, const TexelRect& rect) const;
    TexelRect MovedCasters(const glm::mat4& lightViewProjection) const;
    void KeepCasterPoses();
    void DrawShadows(const glm::mat4& lightViewProjection, const TexelRect& rect, const TexelRect& redraw);
    void DrawSurfaces(const ViewCamera& view, const glm::mat4& lightViewProjection);
    void SetSurfaceUniforms(const GlProgram& program, const ViewCamera& view, const glm::mat4& lightViewProjection);
    void DrawBatches(const std::vector<DrawBatch>& batches);
    GpuMesh& Mesh(engine::MeshKind kind) { return *meshes_[static_cast<std::size_t>(kind)]; }

    std::array<std::unique_ptr<GpuMesh>, kMeshKindCount> meshes_;
    // Surfaces with and without a texture to sample.
    GlProgram textured_;
    GlProgram plain_;
    GlProgram depth_;
    ShadowMap shadows_;
    TextureCache textures_;
    DrawList drawList_;
    // What the shadow map was last drawn with, so an unchanged frame keeps it.
    bool shadowsDrawn_ = false;
    glm::mat4 shadowLight_{1.0f};
    TexelRect shadowRect_;
    // Each gathered renderer's pose in the last shadow pass, kept by its place in the scenes'
    // order so that a change of drawing order reads as no change; `pass` is the number of the
    // pass it last cast in, `seen` marks the casters of the frame being compared.
    struct CasterPose {
        float model[16];
        engine::MeshKind mesh = engine::MeshKind::Box;
        std::uint32_t pass = 0, seen = 0;
    };
    mutable std::vector<CasterPose> casterPoses_;
    std::uint32_t shadowPass_ = 0, casterCount_ = 0;
    mutable std::uint32_t comparison_ = 0;
};

}  // namespace app
