#pragma once
// A collider's shape in world space, as the overlap tests see it, and the exact tests between
// shapes. Boxes are tested as their world-space axis-aligned box: a rotated box counts as the
// box that encloses it (exact for boxes that are not rotated). Touching counts as overlapping.

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

// One collider's world shape: an axis-aligned box, or a sphere with its enclosing box.
struct ColliderShape {
    Bounds box;             // world box (for a sphere, the box around it)
    Vector3 center;         // sphere centre (spheres only)
    float radius = 0.0f;    // sphere radius (spheres only)
    bool isSphere = false;  // sphere when true, box otherwise

    // A box shape.
    static ColliderShape Box(const Bounds& box);
    // A sphere shape; a negative radius counts as zero.
    static ColliderShape Sphere(Vector3 center, float radius);
};

// Exact overlap of two shapes (box-box, sphere-sphere, sphere-box).
bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b);
// Exact overlap of a shape with an axis-aligned box.
bool ShapeOverlapsBox(const ColliderShape& shape, const Bounds& box);
// Exact overlap of a shape with a sphere.
bool ShapeOverlapsSphere(const ColliderShape& shape, Vector3 center, float radius);

}  // namespace engine
