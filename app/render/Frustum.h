#pragma once
// The volume a view sees, as six planes taken from its view-projection, and the tests the
// draw list culls with: a box against the view, and a shadow caster against what is seen.

#include <array>

#include <glm/glm.hpp>

#include "engine/math/Bounds.h"

namespace app {

struct ViewCamera;

class Frustum {
public:
    // The planes of an OpenGL clip volume (-w..w on every axis) of `viewProjection`.
    static Frustum FromViewProjection(const glm::mat4& viewProjection);

    // False only when the box lies wholly outside one of the planes (a box near a corner may
    // pass: the test is conservative, never drops a visible box).
    bool Intersects(const engine::Bounds& box) const;

private:
    // Each plane's normal points inwards: dot(xyz, p) + w >= 0 inside.
    std::array<glm::vec4, 6> planes_{};
};

// A world box around the part of `view`'s volume that lies within the depth range of `scene`
// (the far plane is pulled in to the scene's farthest corner, so a far plane of 1000 units does
// not swell the box).
engine::Bounds ViewVolumeBox(const ViewCamera& view, const engine::Bounds& scene);

// The overlap of two boxes in `out`; false (and `out` untouched) when they do not meet.
bool Intersection(const engine::Bounds& a, const engine::Bounds& b, engine::Bounds& out);

// Which casters can throw a shadow onto a region, for a directional light: a caster matters
// when the prism it sweeps along the light meets the region.
class ShadowReach {
public:
    // `lightView` looks along the light (+Z of its space is the light's travel).
    ShadowReach(const glm::mat4& lightView, const engine::Bounds& region);
    // True when `caster`'s shadow can fall inside the region (conservative).
    bool Reaches(const engine::Bounds& caster) const;

private:
    glm::mat4 lightView_;
    glm::vec3 min_, max_;  // the region's box in light space
};

// The axis-aligned box, in the space `m` maps to, of a world box mapped by affine `m`.
engine::Bounds TransformBounds(const glm::mat4& m, const engine::Bounds& box);

}  // namespace app
