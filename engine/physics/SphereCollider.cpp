/*
 * Computes the world sphere afresh from the transform on every call, caching nothing.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {

float SphereCollider::worldRadius() const {
    const Vector3 s = transform().lossyScale();
    // Radius 0.5 under scale (1, -3, 2) gives 1.5: fabs lets a mirrored axis count by its size.
    return radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
}

ColliderShape SphereCollider::WorldShape() const {
    return ColliderShape::Sphere(transform().TransformPoint(center), worldRadius());
}

}  // namespace engine
