#pragma once
// What a collider's world shape is computed from: the collider's own settings (centre, size or
// radius) and its transform's world pose, seen through the transform's pose version. While both
// are the same the world shape is the same too, so the physics step can tell a collider stood
// still with two compares, without computing its shape.

#include "engine/core/StdCompat.h"
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Transform;

// A collider's own shape settings, in local space (a sphere's radius is size.x).
struct LocalShape {
    Vector3 center;
    Vector3 size;
};

// Bit for bit: a NaN that stays NaN is the same, and -0 differs from 0 (a harmless extra step).
// Word by word from where the values lie, with no copies in between.
inline std::uint32_t BitsDiffer(float x, float y) {
    return std::bit_cast<std::uint32_t>(x) ^ std::bit_cast<std::uint32_t>(y);
}
inline bool SameBits(const Vector3& a, const Vector3& b) {
    return (BitsDiffer(a.x, b.x) | BitsDiffer(a.y, b.y) | BitsDiffer(a.z, b.z)) == 0;
}
inline bool SameBits(const Quaternion& a, const Quaternion& b) {
    return (BitsDiffer(a.x, b.x) | BitsDiffer(a.y, b.y) | BitsDiffer(a.z, b.z) | BitsDiffer(a.w, b.w)) == 0;
}

class ShapeInputs {
public:
    // True when the collider's settings and its transform's pose version (`own` is its
    // object's transform) are those last recorded.
    bool Matches(const Collider& c, const Transform& own) const;
    // Records the collider's settings and pose version as they are now.
    void Record(const Collider& c);
    // The settings last recorded.
    const LocalShape& local() const { return local_; }

private:
    LocalShape local_;
    const Transform* transform_ = nullptr;  // compared, never followed
    std::uint32_t version_ = 0;             // 0: nothing recorded (a version is never 0)
};

}  // namespace engine
