/*
 * Builds world shapes for boxes and spheres and decides whether two of them overlap. ShapesOverlap
 * compares the enclosing boxes first and goes on to a sphere test only when those meet. The box
 * and sphere queries wrap their argument as a shape and take the same path.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>

namespace engine {

namespace {

float SquaredDistanceToBox(Vector3 p, const Bounds& box) {
    const Vector3 lo = box.min(), hi = box.max();
    // A coordinate already within the box is left unchanged by the clamp, so a point inside is its
    // own closest point and gets distance 0.
    const Vector3 closest{std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
    return (p - closest).sqrMagnitude();
}

bool SpheresOverlap(Vector3 a, float ra, Vector3 b, float rb) {
    const float reach = ra + rb;
    return (a - b).sqrMagnitude() <= reach * reach;
}

bool SphereOverlapsBox(Vector3 center, float radius, const Bounds& box) {
    // The box test first also rejects NaN positions, which the clamp would not.
    const Bounds around{center, Vector3{radius, radius, radius}};
    return around.Intersects(box) && SquaredDistanceToBox(center, box) <= radius * radius;
}

}  // namespace

ColliderShape ColliderShape::Box(const Bounds& box) {
    ColliderShape s;
    s.box = box;
    s.center = box.center;
    return s;
}

ColliderShape ColliderShape::Sphere(Vector3 center, float radius) {
    // The comparison is false for NaN as well, so a NaN radius also becomes 0.
    const float r = radius > 0.0f ? radius : 0.0f;
    ColliderShape s;
    s.box = Bounds{center, Vector3{r, r, r}};
    s.center = center;
    s.radius = r;
    s.isSphere = true;
    return s;
}

bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b) {
    if (!a.box.Intersects(b.box)) return false;
    if (a.isSphere && b.isSphere) return SpheresOverlap(a.center, a.radius, b.center, b.radius);
    if (a.isSphere) return SphereOverlapsBox(a.center, a.radius, b.box);
    if (b.isSphere) return SphereOverlapsBox(b.center, b.radius, a.box);
    // For two boxes the enclosing boxes are what is tested, so the first check has settled it.
    return true;
}

bool ShapeOverlapsBox(const ColliderShape& shape, const Bounds& box) {
    return ShapesOverlap(shape, ColliderShape::Box(box));
}

bool ShapeOverlapsSphere(const ColliderShape& shape, Vector3 center, float radius) {
    return ShapesOverlap(shape, ColliderShape::Sphere(center, radius));
}

}  // namespace engine
