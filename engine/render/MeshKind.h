#pragma once
// The built-in mesh shapes a renderer can draw.

#include <array>

#include "engine/assets/EnumNames.h"

namespace engine {

// Shape of a renderer's mesh; files write its name ("Cylinder") or its integer.
enum class MeshKind : int { Box = 0, Cylinder = 1, Sphere = 2, Capsule = 3, Plane = 4, Quad = 5 };
constexpr auto EnumNames(MeshKind) {
    return std::array{EnumName{"Box", MeshKind::Box},       EnumName{"Cylinder", MeshKind::Cylinder},
                      EnumName{"Sphere", MeshKind::Sphere}, EnumName{"Capsule", MeshKind::Capsule},
                      EnumName{"Plane", MeshKind::Plane},   EnumName{"Quad", MeshKind::Quad}};
}

}  // namespace engine
