/*
 * Computes a renderer's world box from its transformed corners and searches an object tree for the
 * first renderer in use.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds Renderer::bounds() const {
    const Transform& t = transform();
    const Vector3 half = meshSize * 0.5f;
    // A rotated box's axis-aligned hull is spanned by its corners, so enclosing all 8 is exact.
    Bounds out = Bounds::FromCenterSize(t.TransformPoint(meshCenter), Vector3::zero());
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 choose the side in x, y and z: corner 5 (binary 101) gives (1, -1, 1).
        const Vector3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        out.Encapsulate(t.TransformPoint(meshCenter + Vector3::Scale(half, sign)));
    }
    return out;
}

Renderer* FindFirstActiveRenderer(GameObject& root) {
    // An inactive object makes everything below it inactive too, so the whole branch is skipped.
    if (!root.activeInHierarchy()) return nullptr;
    for (Renderer* r : root.GetComponents<Renderer>())
        if (r->enabled()) return r;
    Transform& t = root.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i)
        if (Renderer* r = FindFirstActiveRenderer(t.GetChild(i).gameObject())) return r;
    return nullptr;
}

}  // namespace engine
