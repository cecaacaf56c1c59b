#pragma once
// A component that draws a mesh with a material, and the world-space box it covers.

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/MeshKind.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;

// Draws one built-in mesh; its size and centre define the box that bounds() reports.
class Renderer : public Component {
public:
    // Shape of the mesh.
    MeshKind mesh = MeshKind::Box;
    // Surface of the mesh.
    Material material;
    // Size of the mesh's box in the object's local space (before the object's scale).
    Vector3 meshSize{1.0f, 1.0f, 1.0f};
    // Centre of the mesh's box in the object's local space.
    Vector3 meshCenter{0.0f, 0.0f, 0.0f};

    // The world-space axis-aligned box enclosing the mesh box after position, rotation and
    // world scale.
    Bounds bounds() const;

    // Serialised fields.
    static void Describe(auto& type) {
        type.Field("mesh", &Renderer::mesh)
            .Field("material", &Renderer::material)
            .Field("meshSize", &Renderer::meshSize)
            .Field("meshCenter", &Renderer::meshCenter);
    }
};

// The first enabled renderer on `root` or below it, depth first in child order, visiting only
// objects active in the hierarchy; nullptr when there is none.
Renderer* FindFirstActiveRenderer(GameObject& root);

}  // namespace engine
