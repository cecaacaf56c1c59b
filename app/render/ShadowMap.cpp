/*
 * Fits an orthographic light view around a scene's bounds and manages the depth texture drawn from
 * it. Settled steadies the bounds, FitLight turns bounds into the light's matrix, and Covering
 * uses such a matrix to find the texels a world region touches. Enclosing and Overlap combine
 * those rectangles, and Begin and End bracket a depth pass limited to one of them.
 */
#include "app/render/ShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace app {

TexelRect Enclosing(const TexelRect& a, const TexelRect& b) {
    // Without these early returns, an empty rectangle at (0, 0) would stretch the result to the
    // map's corner.
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return TexelRect{x0, y0, x1 - x0, y1 - y0};
}

TexelRect Overlap(const TexelRect& a, const TexelRect& b) {
    const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that only share an edge do not overlap. Every miss gives the same default value,
    // so empty results compare equal.
    if (x1 <= x0 || y1 <= y0) return TexelRect{};
    return TexelRect{x0, y0, x1 - x0, y1 - y0};
}

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Nothing is uploaded, so the type only has to be one OpenGL ES accepts with 24-bit depth.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Makes the texture answer depth comparisons, for a shadow sampler, instead of returning
    // depths. With linear filtering the answers of neighbouring texels can be blended.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // Depth only. glDrawBuffers is the form OpenGL ES has too (it lacks glDrawBuffer).
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

namespace {

// Half the box's diagonal, so a sphere of this radius holds the box whatever the light's
// direction: extents (3, 4, 0) give 5. The minimum of 1 keeps the projection from collapsing for
// an empty scene.
float Radius(const engine::Bounds& scene) {
    return std::max(1.0f, glm::length(glm::vec3{scene.extents.x, scene.extents.y, scene.extents.z}));
}

}  // namespace

engine::Bounds ShadowMap::Settled(const engine::Bounds& scene) {
    const auto down = [](float v) { return std::floor(v / kFitStep) * kFitStep; };
    const auto up = [](float v) { return std::ceil(v / kFitStep) * kFitStep; };
    // The corners are snapped, not the centre and extents, so the result still holds the scene:
    // 1.2 to 2.6 on an axis becomes 1.0 to 3.0.
    const engine::Vector3 lo = scene.center - scene.extents, hi = scene.center + scene.extents;
    const engine::Vector3 min{down(lo.x), down(lo.y), down(lo.z)}, max{up(hi.x), up(hi.y), up(hi.z)};
    return engine::Bounds{(min + max) * 0.5f, (max - min) * 0.5f};
}

glm::mat4 ShadowMap::LightView(const engine::Bounds& scene, glm::vec3 lightDirection) {
    const glm::vec3 centre{scene.center.x, scene.center.y, scene.center.z};
    // Expects a unit direction that is not vertical, since lookAtLH needs one that is not parallel
    // to the up vector. From two radii back, the scene's sphere lies between one and three radii
    // away, within FitLight's depth range.
    const glm::vec3 eye = centre - lightDirection * (2.0f * Radius(scene));
    return glm::lookAtLH(eye, centre, glm::vec3{0, 1, 0});
}

glm::mat4 ShadowMap::FitLight(const engine::Bounds& scene, glm::vec3 lightDirection) {
    const float radius = Radius(scene);
    return glm::orthoLH_NO(-radius, radius, -radius, radius, 0.1f, 4.0f * radius) * LightView(scene, lightDirection);
}

TexelRect ShadowMap::Covering(const glm::mat4& lightViewProjection, const engine::Bounds& region, int size) {
    // The four taps sit 0.75 texel off the point and each filters the 2x2 texels around it.
    constexpr float kReach = 2.0f;
    glm::vec2 lo{INFINITY}, hi{-INFINITY};
    // The three low bits of i choose the sign on each axis, so i = 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f};
        const glm::vec3 corner = glm::vec3{region.center.x, region.center.y, region.center.z} +
                                 sign * glm::vec3{region.extents.x, region.extents.y, region.extents.z};
        const glm::vec4 clip = lightViewProjection * glm::vec4{corner, 1.0f};
        // Clip space -1..1 becomes 0..size: 0.25 on a map of 1024 gives texel 640.
        const glm::vec2 texel = (glm::vec2{clip} / clip.w * 0.5f + 0.5f) * float(size);
        lo = glm::min(lo, texel);
        hi = glm::max(hi, texel);
    }
    // Clamping before the cast keeps the value within int range. A region wholly beyond one side
    // gets both edges on the same border, which makes an empty rectangle.
    const auto clamp = [size](float v) { return static_cast<int>(std::clamp(v, 0.0f, float(size))); };
    const int x0 = clamp(std::floor(lo.x - kReach)), y0 = clamp(std::floor(lo.y - kReach));
    const int x1 = clamp(std::ceil(hi.x + kReach)), y1 = clamp(std::ceil(hi.y + kReach));
    return TexelRect{x0, y0, x1 - x0, y1 - y0};
}

void ShadowMap::Begin(const TexelRect& rect) const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport spans the whole map whatever the rectangle, so texels keep their place under
    // the light's matrix. The scissor must be set before the clear, which would otherwise wipe the
    // entire map.
    glViewport(0, 0, size_, size_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(rect.x, rect.y, rect.width, rect.height);
    glClear(GL_DEPTH_BUFFER_BIT);
}

// The map's framebuffer and viewport stay set, so the caller must bind its own before drawing
// elsewhere.
void ShadowMap::End() const { glDisable(GL_SCISSOR_TEST); }

}  // namespace app
