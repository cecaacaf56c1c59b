#include "app/render/SceneRenderer.h"

#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "app/render/Frustum.h"
#include "app/render/LastView.h"
#include "app/render/SceneShaders.h"

namespace app {
namespace {

// The sun: 50 degrees down, from behind and to the left of the default view.
const glm::vec3 kLightDirection = glm::normalize(glm::vec3{-0.321f, -0.766f, 0.557f});
const glm::vec3 kLightColor{0.85f, 0.82f, 0.75f};
const glm::vec3 kAmbient{0.38f, 0.40f, 0.45f};
// 1024 texels a side hold about as many texels as the view has pixels on the ground at
// 1280x720, and the four filtered taps keep the edge as soft as a larger map drew it; the pass
// that fills the map costs a quarter of a 2048 one on a software rasteriser.
constexpr int kShadowMapSize = 1024;

}  // namespace

SceneRenderer::SceneRenderer(std::filesystem::path textureFolder)
    : textured_(shaders::SceneVertex(true).c_str(), shaders::SceneFragment(true).c_str()),
      plain_(shaders::SceneVertex(false).c_str(), shaders::SceneFragment(false).c_str()),
      depth_(shaders::DepthVertex().c_str(), shaders::DepthFragment().c_str()),
      shadows_(kShadowMapSize),
      textures_(std::move(textureFolder)) {
    for (std::size_t k = 0; k < kMeshKindCount; ++k)
        meshes_[k] = std::make_unique<GpuMesh>(BuildMesh(static_cast<engine::MeshKind>(k)));
}

void SceneRenderer::Draw(const engine::SceneManager& scenes, int width, int height) {
    drawList_.Collect(scenes, textures_);
    const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    const ViewCamera view = ChooseView(drawList_.mainCamera(), drawList_.player(), aspect, drawList_.bounds());
    RememberSceneView(view);
    // The light fits every gathered renderer, as before culling, so shadows keep their look.
    const engine::Bounds lit = ShadowMap::Settled(drawList_.bounds());
    const glm::mat4 light = ShadowMap::FitLight(lit, kLightDirection);
    drawList_.Build(view, ShadowMap::LightView(lit, kLightDirection));
    UploadInstances();
    // The left-handed world keeps outward faces clockwise on screen.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    const std::optional<engine::Bounds>& receivers = drawList_.receivers();
    const TexelRect rect = receivers ? ShadowMap::Covering(light, *receivers, kShadowMapSize) : TexelRect{};
    if (const TexelRect redraw = ShadowsToRedraw(light, rect); !redraw.empty() || !shadowsDrawn_)
        DrawShadows(light, rect, redraw);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    DrawSurfaces(view, light);
}

void SceneRenderer::UploadInstances() {
    for (std::size_t k = 0; k < kMeshKindCount; ++k)
        meshes_[k]->UploadInstances(drawList_.Instances(static_cast<engine::MeshKind>(k)));
}

// The map holds what the last shadow pass drew: with the same light and the same part of the
// map, a texel changes only where a caster moved, appeared or went away, so only those texels
// are drawn again; the depth test composes the same texels as a full pass would.
TexelRect SceneRenderer::ShadowsToRedraw(const glm::mat4& lightViewProjection, const TexelRect& rect) const {
    if (!shadowsDrawn_ || lightViewProjection != shadowLight_ || !(rect == shadowRect_)) return rect;
    return Overlap(MovedCasters(lightViewProjection), rect);
}

// The texels that casters which moved, appeared or went away since the last pass covered then
// or cover now. Renderers are matched by their place in the scenes' order; when renderers came
// or went, that order shifted, and the whole map is drawn again.
TexelRect SceneRenderer::MovedCasters(const glm::mat4& lightViewProjection) const {
    constexpr TexelRect kAll{0, 0, kShadowMapSize, kShadowMapSize};
    if (casterPoses_.size() != drawList_.gathered()) return kAll;
    const engine::Bounds unitBox{engine::Vector3::zero(), engine::Vector3::one() * 0.5f};
    const auto covering = [&](const float* columns) {
        glm::mat4 model;
        std::memcpy(&model[0][0], columns, sizeof model);
        return ShadowMap::Covering(lightViewProjection, TransformBounds(model, unitBox), kShadowMapSize);
    };
    ++comparison_;
    TexelRect moved;
    std::uint32_t stayed = 0;
    for (const DrawBatch& b : drawList_.shadowCasters()) {
        const auto& instances = drawList_.Instances(b.mesh);
        const auto& sources = drawList_.Sources(b.mesh);
        for (std::size_t i = 0; i < b.count; ++i) {
            CasterPose& then = casterPoses_[sources[i]];
            then.seen = comparison_;
            if (then.pass != shadowPass_) {
                moved = Enclosing(moved, covering(instances[i].model));
                continue;
            }
            ++stayed;
            if (then.mesh != b.mesh || std::memcmp(then.model, instances[i].model, sizeof then.model) != 0)
                moved = Enclosing(moved, Enclosing(covering(then.model), covering(instances[i].model)));
        }
    }
    if (stayed == casterCount_) return moved;
    for (const CasterPose& then : casterPoses_)
        if (then.pass == shadowPass_ && then.seen != comparison_) moved = Enclosing(moved, covering(then.model));
    return moved;
}

void SceneRenderer::KeepCasterPoses() {
    casterPoses_.resize(drawList_.gathered());
    ++shadowPass_;
    casterCount_ = 0;
    for (const DrawBatch& b : drawList_.shadowCasters()) {
        const auto& instances = drawList_.Instances(b.mesh);
        const auto& sources = drawList_.Sources(b.mesh);
        for (std::size_t i = 0; i < b.count; ++i) {
            CasterPose& pose = casterPoses_[sources[i]];
            std::memcpy(pose.model, instances[i].model, sizeof pose.model);
            pose.mesh = b.mesh;
            pose.pass = shadowPass_;
            ++casterCount_;
        }
    }
}

void SceneRenderer::DrawShadows(const glm::mat4& lightViewProjection, const TexelRect& rect, const TexelRect& redraw) {
    shadowsDrawn_ = true;
    shadowLight_ = lightViewProjection;
    shadowRect_ = rect;
    KeepCasterPoses();
    if (redraw.empty()) return;
    shadows_.Begin(redraw);
    depth_.Use();
    glUniformMatrix4fv(depth_.Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    // Flat shapes cast from both sides; the offset keeps lit faces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    for (const DrawBatch& b : drawList_.shadowCasters()) Mesh(b.mesh).Draw(b.first, b.count);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
    shadows_.End();
}

void SceneRenderer::DrawSurfaces(const ViewCamera& view, const glm::mat4& lightViewProjection) {
    SetSurfaceUniforms(textured_, view, lightViewProjection);
    SetSurfaceUniforms(plain_, view, lightViewProjection);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadows_.texture());
    glActiveTexture(GL_TEXTURE0);
    DrawBatches(drawList_.opaque());
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawBatches(drawList_.transparent());
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void SceneRenderer::SetSurfaceUniforms(const GlProgram& program, const ViewCamera& view,
                                       const glm::mat4& lightViewProjection) {
    program.Use();
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.ViewProjection()));
    glUniformMatrix4fv(program.Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glUniform3fv(program.Uniform("uLightDirection"), 1, glm::value_ptr(kLightDirection));
    glUniform3fv(program.Uniform("uLightColor"), 1, glm::value_ptr(kLightColor));
    glUniform3fv(program.Uniform("uAmbient"), 1, glm::value_ptr(kAmbient));
    const float tap = 0.75f / float(kShadowMapSize);
    glUniform2f(program.Uniform("uShadowTap"), tap, tap);
    glUniform1i(program.Uniform("uTexture"), 0);
    glUniform1i(program.Uniform("uShadowMap"), 1);
}

// The white texture samples as 1 everywhere, so its batches skip the read.
void SceneRenderer::DrawBatches(const std::vector<DrawBatch>& batches) {
    const GlProgram* inUse = nullptr;
    for (const DrawBatch& b : batches) {
        const GlProgram& program = b.texture == textures_.white() ? plain_ : textured_;
        if (&program != inUse) {
            program.Use();
            inUse = &program;
        }
        glBindTexture(GL_TEXTURE_2D, b.texture);
        Mesh(b.mesh).Draw(b.first, b.count);
    }
}

}  // namespace app
