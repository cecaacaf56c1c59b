#pragma once
// The directional light's depth map: a depth texture rendered from the light, fitted around
// the drawn scene each frame.

#include <glm/glm.hpp>

#include "app/render/GlApi.h"
#include "engine/math/Bounds.h"

namespace app {

// A rectangle of the map's texels.
struct TexelRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    friend bool operator==(const TexelRect&, const TexelRect&) = default;
};

// The smallest rectangle holding both; an empty one adds nothing.
TexelRect Enclosing(const TexelRect& a, const TexelRect& b);
// The texels in both (empty when they do not meet).
TexelRect Overlap(const TexelRect& a, const TexelRect& b);

class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // `scene` grown outward to whole steps of kFitStep world units, so the light fitted to it
    // keeps still while something small moves about inside (a bobbing marker would otherwise
    // rescale the whole map, and every texel with it, each frame).
    static engine::Bounds Settled(const engine::Bounds& scene);
    static constexpr float kFitStep = 0.5f;
    // The light's view-projection that covers `scene` seen along `lightDirection`.
    static glm::mat4 FitLight(const engine::Bounds& scene, glm::vec3 lightDirection);
    // The view part of FitLight: world to the light's space, +Z along the light.
    static glm::mat4 LightView(const engine::Bounds& scene, glm::vec3 lightDirection);
    // The texels that shadow lookups of points in `region` can read, with the reach of the
    // filtered taps, clamped to a map of `size` texels a side.
    static TexelRect Covering(const glm::mat4& lightViewProjection, const engine::Bounds& region, int size);
    // Binds the depth target and clears `rect` of it, drawing is kept to `rect`; the caller
    // draws the casters, then calls End. Texels outside it keep what they held: nothing reads them.
    void Begin(const TexelRect& rect) const;
    // Lifts the rectangle Begin drew within.
    void End() const;
    GLuint texture() const { return texture_; }

private:
    GLuint framebuffer_ = 0, texture_ = 0;
    int size_ = 0;
};

}  // namespace app
