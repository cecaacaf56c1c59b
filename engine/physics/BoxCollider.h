#pragma once
// A box collider: a box given in the object's local space. In world space it follows the
// transform's rotation and lossy scale; the overlap tests use the world axis-aligned box that
// encloses the rotated box.

#include "engine/assets/ReadContext.h"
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
    // Centre and size.
    LocalShape localShape() const override { return {center, size}; }
    bool HasLocalShape(const LocalShape& kept) const override {
        return SameBits(center, kept.center) && SameBits(size, kept.size);
    }

    // Takes the box of the object's renderer, when it has one: a file that gives a box collider
    // no size means "the box you see" (and its centre too, unless the file gives one).
    void FitRendererBox(bool centerToo);

    static void Describe(auto& type) {
        Collider::Describe(type);
        type.Field("center", &BoxCollider::center);
        type.Field("size", &BoxCollider::size);
        type.AfterRead([](BoxCollider& self, const Json& fields) {
            if (!fields.contains("size")) self.FitRendererBox(!fields.contains("center"));
        });
    }
};

}  // namespace engine
