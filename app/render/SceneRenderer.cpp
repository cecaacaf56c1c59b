#include "app/render/SceneRenderer.h"

#include <glm/gtc/type_ptr.hpp>

#include "app/render/LastView.h"
#include "app/render/SceneShaders.h"

namespace app {
namespace {

// The sun: 50 degrees down, from behind and to the left of the default view.
const glm::vec3 kLightDirection = glm::normalize(glm::vec3{-0.321f, -0.766f, 0.557f});
const glm::vec3 kLightColor{0.85f, 0.82f, 0.75f};
const glm::vec3 kAmbient{0.38f, 0.40f, 0.45f};
constexpr int kShadowMapSize = 2048;

}  // namespace

SceneRenderer::SceneRenderer(std::filesystem::path textureFolder)
    : surfaces_(shaders::kSceneVertex, shaders::kSceneFragment),
      depth_(shaders::kDepthVertex, shaders::kDepthFragment),
      shadows_(kShadowMapSize),
      textures_(std::move(textureFolder)) {
    for (std::size_t k = 0; k < kMeshKindCount; ++k)
        meshes_[k] = std::make_unique<GpuMesh>(BuildMesh(static_cast<engine::MeshKind>(k)));
}

void SceneRenderer::Draw(const engine::SceneManager& scenes, int width, int height) {
    drawList_.Collect(scenes, textures_);
    const float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    const ViewCamera view = ChooseView(scenes, aspect, drawList_.bounds());
    RememberSceneView(view);
    drawList_.Build(view.eye);
    UploadInstances();
    const glm::mat4 light = ShadowMap::FitLight(drawList_.bounds(), kLightDirection);
    // The left-handed world keeps outward faces clockwise on screen.
    glFrontFace(GL_CW);
    glEnable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    DrawShadows(light);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    DrawSurfaces(view, light);
}

void SceneRenderer::UploadInstances() {
    for (std::size_t k = 0; k < kMeshKindCount; ++k)
        meshes_[k]->UploadInstances(drawList_.Instances(static_cast<engine::MeshKind>(k)));
}

void SceneRenderer::DrawShadows(const glm::mat4& lightViewProjection) {
    shadows_.Begin();
    depth_.Use();
    glUniformMatrix4fv(depth_.Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    // Flat shapes cast from both sides; the offset keeps lit faces from shadowing themselves.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    for (const DrawBatch& b : drawList_.opaque()) Mesh(b.mesh).Draw(b.first, b.count);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glEnable(GL_CULL_FACE);
}

void SceneRenderer::DrawSurfaces(const ViewCamera& view, const glm::mat4& lightViewProjection) {
    surfaces_.Use();
    glUniformMatrix4fv(surfaces_.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.ViewProjection()));
    glUniformMatrix4fv(surfaces_.Uniform("uLightViewProjection"), 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glUniform3fv(surfaces_.Uniform("uLightDirection"), 1, glm::value_ptr(kLightDirection));
    glUniform3fv(surfaces_.Uniform("uLightColor"), 1, glm::value_ptr(kLightColor));
    glUniform3fv(surfaces_.Uniform("uAmbient"), 1, glm::value_ptr(kAmbient));
    glUniform1i(surfaces_.Uniform("uTexture"), 0);
    glUniform1i(surfaces_.Uniform("uShadowMap"), 1);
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

void SceneRenderer::DrawBatches(const std::vector<DrawBatch>& batches) {
    for (const DrawBatch& b : batches) {
        glBindTexture(GL_TEXTURE_2D, b.texture);
        Mesh(b.mesh).Draw(b.first, b.count);
    }
}

}  // namespace app
