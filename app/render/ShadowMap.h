#pragma once
// The directional light's depth map: a depth texture rendered from the light, fitted around
// the drawn scene each frame.

#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include "engine/math/Bounds.h"

namespace app {

class ShadowMap {
public:
    explicit ShadowMap(int size);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // The light's view-projection that covers `scene` seen along `lightDirection`.
    static glm::mat4 FitLight(const engine::Bounds& scene, glm::vec3 lightDirection);
    // Binds the depth target and clears it; the caller draws the casters.
    void Begin() const;
    GLuint texture() const { return texture_; }

private:
    GLuint framebuffer_ = 0, texture_ = 0;
    int size_ = 0;
};

}  // namespace app
