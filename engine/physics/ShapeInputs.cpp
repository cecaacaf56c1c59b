#include "engine/physics/ShapeInputs.h"

#include <array>
#include <bit>
#include <cstdint>

#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

static_assert(sizeof(Vector3) == 3 * sizeof(float) && sizeof(Quaternion) == 4 * sizeof(float));
static_assert(sizeof(LocalShape) == 6 * sizeof(float));

// Bit for bit: a NaN that stays NaN is the same, and -0 differs from 0 (a harmless extra step).
template <class T>
bool SameBits(const T& x, const T& y) {
    using Words = std::array<std::uint32_t, sizeof(T) / sizeof(std::uint32_t)>;
    return std::bit_cast<Words>(x) == std::bit_cast<Words>(y);
}

}  // namespace

bool ShapeInputs::Matches(const Collider& c, const Transform& own) const {
    if (depth_ == kNotKept) return false;
    const LocalShape local = c.localShape();
    if (!SameBits(local, local_)) return false;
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
