#pragma once
// Vertices of the built-in shapes, made once on the CPU. Each shape fills the unit box
// [-0.5, 0.5]^3 (a renderer's meshSize and meshCenter place it), except the flat ones: the
// plane lies in y = 0 facing +Y, the quad in z = 0 facing -Z.

#include <cstdint>
#include <vector>

#include "engine/render/MeshKind.h"

namespace app {

struct MeshVertex {
    float position[3];
    float normal[3];
    float uv[2];
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside
};

// The geometry of one built-in shape.
MeshGeometry BuildMesh(engine::MeshKind kind);

}  // namespace app
