#pragma once
// A sphere collider: a centre in local space and a radius; in world space the radius grows
// with the largest absolute axis of the transform's lossy scale.

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    // Centre of the sphere in local space.
    Vector3 center{0, 0, 0};
    // Radius before scaling (a negative radius counts as zero).
    float radius = 0.5f;

    // The world sphere: centre through the transform, radius times the largest scale axis.
    ColliderShape WorldShape() const override;
    // Centre, and the radius as size.x.
    LocalShape localShape() const override { return {center, Vector3{radius, 0, 0}}; }
    bool HasLocalShape(const LocalShape& kept) const override {
        return SameBits(center, kept.center) && BitsDiffer(radius, kept.size.x) == 0;
    }
    // The radius in world space.
    float worldRadius() const;

    static void Describe(auto& type) {
        Collider::Describe(type);
        type.Field("center", &SphereCollider::center);
        type.Field("radius", &SphereCollider::radius);
    }
};

}  // namespace engine
