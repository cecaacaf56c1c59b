#include "engine/physics/ShapeInputs.h"

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace engine {

bool ShapeInputs::Matches(const Collider& c, const Transform& own) const {
    if (depth_ == kNotKept) return false;
    if (!c.HasLocalShape(local_)) return false;
    const Transform* t = &own;
    for (std::uint8_t level = 0; level < depth_; ++level, t = t->parent()) {
        const Level& kept = levels_[level];
        if (t != kept.transform || !SameBits(t->localPosition(), kept.position) ||
            !SameBits(t->localRotation(), kept.rotation) || !SameBits(t->localScale(), kept.scale))
            return false;
    }
    return t == nullptr;
}

void ShapeInputs::Record(const Collider& c) {
    local_ = c.localShape();
    depth_ = 0;
    for (const Transform* t = &c.transform(); t; t = t->parent()) {
        if (depth_ == kLevels) {
            depth_ = kNotKept;
            return;
        }
        levels_[depth_++] = Level{t, t->localPosition(), t->localRotation(), t->localScale()};
    }
}

}  // namespace engine
