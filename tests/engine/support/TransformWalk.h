#pragma once
// World poses worked out the plain way, by walking up the parents level by level (scale,
// rotation, translation) with no cache: what the transform cache must agree with, and what the
// transform benchmark measures it against.

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace transformwalk {

inline engine::Vector3 WalkPoint(const engine::Transform& t, const engine::Vector3& local) {
    const engine::Vector3 inParent =
        t.localPosition() + t.localRotation() * engine::Vector3::Scale(t.localScale(), local);
    return t.parent() ? WalkPoint(*t.parent(), inParent) : inParent;
}
inline engine::Vector3 WalkPosition(const engine::Transform& t) {
    return t.parent() ? WalkPoint(*t.parent(), t.localPosition()) : t.localPosition();
}
inline engine::Quaternion WalkRotation(const engine::Transform& t) {
    return t.parent() ? WalkRotation(*t.parent()) * t.localRotation() : t.localRotation();
}
inline engine::Vector3 WalkScale(const engine::Transform& t) {
    return t.parent() ? engine::Vector3::Scale(WalkScale(*t.parent()), t.localScale()) : t.localScale();
}
// The local-to-world matrix from the walked images of the origin and the three unit axes.
inline engine::Matrix4x4 WalkMatrix(const engine::Transform& t) {
    const engine::Vector3 o = WalkPoint(t, engine::Vector3::zero());
    engine::Matrix4x4 m;
    m.SetColumn3(0, WalkPoint(t, engine::Vector3{1, 0, 0}) - o);
    m.SetColumn3(1, WalkPoint(t, engine::Vector3{0, 1, 0}) - o);
    m.SetColumn3(2, WalkPoint(t, engine::Vector3{0, 0, 1}) - o);
    m.SetColumn3(3, o);
    return m;
}

}  // namespace transformwalk
