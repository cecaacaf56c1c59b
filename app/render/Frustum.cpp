#include "app/render/Frustum.h"

#include <algorithm>
#include <cmath>

#include "app/render/ViewCamera.h"

namespace app {
namespace {

glm::vec3 Vec(const engine::Vector3& v) { return {v.x, v.y, v.z}; }
engine::Vector3 Vec(const glm::vec3& v) { return {v.x, v.y, v.z}; }

glm::vec3 Corner(const engine::Bounds& box, int index) {
    const glm::vec3 sign{index & 1 ? 1.0f : -1.0f, index & 2 ? 1.0f : -1.0f, index & 4 ? 1.0f : -1.0f};
    return Vec(box.center) + sign * Vec(box.extents);
}

glm::vec3 Unproject(const glm::mat4& inverse, glm::vec3 ndc) {
    const glm::vec4 p = inverse * glm::vec4{ndc, 1.0f};
    return glm::vec3{p} / p.w;
}

}  // namespace

Frustum Frustum::FromViewProjection(const glm::mat4& m) {
    // Row i of the matrix; a clip coordinate c_i = row_i . p, and inside is -w <= c_i <= w.
    const auto row = [&m](int i) { return glm::vec4{m[0][i], m[1][i], m[2][i], m[3][i]}; };
    Frustum f;
    for (int axis = 0; axis < 3; ++axis) {
        f.planes_[2 * axis] = row(3) + row(axis);
        f.planes_[2 * axis + 1] = row(3) - row(axis);
    }
    return f;
}

bool Frustum::Intersects(const engine::Bounds& box) const {
    const glm::vec3 centre = Vec(box.center), extents = Vec(box.extents);
    for (const glm::vec4& plane : planes_) {
        const glm::vec3 normal{plane};
        // The corner farthest along the normal is outside only when the whole box is.
        const float reach = glm::dot(glm::abs(normal), extents);
        if (glm::dot(normal, centre) + plane.w + reach < 0.0f) return false;
    }
    return true;
}

engine::Bounds ViewVolumeBox(const ViewCamera& view, const engine::Bounds& scene) {
    const glm::mat4 inverse = glm::inverse(view.ViewProjection());
    float sceneDepth = -INFINITY;
    for (int i = 0; i < 8; ++i) sceneDepth = std::max(sceneDepth, (view.view * glm::vec4{Corner(scene, i), 1.0f}).z);
    glm::vec3 lo{INFINITY}, hi{-INFINITY};
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 xy{i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f};
        const glm::vec3 nearPoint = Unproject(inverse, {xy, -1.0f}), farPoint = Unproject(inverse, {xy, 1.0f});
        // Depth runs linearly along an edge of the volume, for either projection.
        const float nearDepth = (view.view * glm::vec4{nearPoint, 1.0f}).z;
        const float farDepth = (view.view * glm::vec4{farPoint, 1.0f}).z;
        float t = 1.0f;
        if (sceneDepth < farDepth && farDepth > nearDepth)
            t = std::clamp((sceneDepth - nearDepth) / (farDepth - nearDepth), 0.0f, 1.0f);
        const glm::vec3 end = nearPoint + t * (farPoint - nearPoint);
        lo = glm::min(lo, glm::min(nearPoint, end));
        hi = glm::max(hi, glm::max(nearPoint, end));
    }
    return engine::Bounds::FromMinMax(Vec(lo), Vec(hi));
}

bool Intersection(const engine::Bounds& a, const engine::Bounds& b, engine::Bounds& out) {
    if (!a.Intersects(b)) return false;
    out = engine::Bounds::FromMinMax(engine::Vector3::Max(a.min(), b.min()), engine::Vector3::Min(a.max(), b.max()));
    return true;
}

engine::Bounds TransformBounds(const glm::mat4& m, const engine::Bounds& box) {
    const glm::vec3 centre{m * glm::vec4{Vec(box.center), 1.0f}};
    const glm::mat3 linear{m};
    // Each output axis reaches as far as the absolute sum of what the input axes add to it.
    const glm::vec3 half = Vec(box.extents);
    glm::vec3 extents{0.0f};
    for (int column = 0; column < 3; ++column) extents += glm::abs(linear[column]) * half[column];
    return engine::Bounds{Vec(centre), Vec(extents)};
}

ShadowReach::ShadowReach(const glm::mat4& lightView, const engine::Bounds& region) : lightView_(lightView) {
    const engine::Bounds inLight = TransformBounds(lightView, region);
    min_ = Vec(inLight.min());
    max_ = Vec(inLight.max());
}

bool ShadowReach::Reaches(const engine::Bounds& caster) const {
    const engine::Bounds inLight = TransformBounds(lightView_, caster);
    const glm::vec3 lo = Vec(inLight.min()), hi = Vec(inLight.max());
    // Across the light the boxes must overlap; along it the caster's shadow runs on without
    // end, so only its side nearest the light must come before the region's far side.
    return lo.x <= max_.x && min_.x <= hi.x && lo.y <= max_.y && min_.y <= hi.y && lo.z <= max_.z;
}

}  // namespace app
