#pragma once
// What a collider's world shape is computed from: the collider's own settings (centre, size or
// radius) and the local position, rotation and scale of each transform from its object up to
// the root. While all of them are the same, bit for bit, the world shape is the same too, so
// the physics step can tell a collider stood still without computing its shape. Chains deeper
// than a few levels are not kept: they never match, and the step computes their shape.

#include <array>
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

class ShapeInputs {
public:
    // True when the collider's settings and transform chain (`own` is its object's transform)
    // are those last recorded.
    bool Matches(const Collider& c, const Transform& own) const;
    // Records the collider's settings and transform chain as they are now.
    void Record(const Collider& c);

private:
    static constexpr std::uint8_t kLevels = 3;
    static constexpr std::uint8_t kNotKept = 0xFF;
    struct Level {
        const Transform* transform = nullptr;  // compared, never followed
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };

    LocalShape local_;
    std::array<Level, kLevels> levels_{};
    std::uint8_t depth_ = kNotKept;
};

}  // namespace engine
