#pragma once
// The built-in mesh shapes a renderer can draw.

namespace engine {

// Shape of a renderer's mesh; stored in scene files as its integer.
enum class MeshKind : int { Box = 0, Cylinder = 1, Sphere = 2, Capsule = 3, Plane = 4, Quad = 5 };

}  // namespace engine
