#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// World extents of a box with half-size `h` turned by `q`: each rotated half-axis adds its
// absolute projection. Uses the rotation matrix directly (cheaper than three rotations).
Vector3 TurnedExtents(const Quaternion& q, Vector3 h) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const Vector3 ax = Abs(Vector3{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)}) * h.x;
    const Vector3 ay = Abs(Vector3{2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)}) * h.y;
    const Vector3 az = Abs(Vector3{2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)}) * h.z;
    return ax + ay + az;
}

}  // namespace

ColliderShape BoxCollider::WorldShape() const {
    const Transform& t = transform();
    const Vector3 half = Abs(Vector3::Scale(t.lossyScale(), size)) * 0.5f;
    return ColliderShape::Box(Bounds{t.TransformPoint(center), TurnedExtents(t.rotation(), half)});
}

void BoxCollider::FitRendererBox(bool centerToo) {
    const Renderer* renderer = gameObject().GetComponent<Renderer>();
    if (!renderer) return;
    size = renderer->meshSize;
    if (centerToo) center = renderer->meshCenter;
}

}  // namespace engine
