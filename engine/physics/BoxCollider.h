#pragma once
// A box collider: a box given in the object's local space. In world space it follows the
// transform's rotation and lossy scale; the overlap tests use the world axis-aligned box that
// encloses the rotated box.

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    // Centre of the box in local space.
    Vector3 center{0, 0, 0};
    // Full edge lengths in local space (negative lengths count as their absolute value).
    Vector3 size{1, 1, 1};

    // The world axis-aligned box around the rotated, scaled box.
    ColliderShape WorldShape() const override;

    static void Describe(auto& type) {
        Collider::Describe(type);
        type.Field("center", &BoxCollider::center);
        type.Field("size", &BoxCollider::size);
    }
};

}  // namespace engine
