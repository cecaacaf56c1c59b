#pragma once

#include "engine/math/MathFormatter.h"
#include "engine/math/Vector3.h"

#include <iosfwd>
#include <string>

namespace engine {

// An axis-aligned box stored as centre and half-size (extents). Extents are
// expected to be non-negative; faces count as inside for Contains and Intersects.
struct Bounds {
    Vector3 center;   // Middle of the box.
    Vector3 extents;  // Half the size on each axis.

    // A box from its centre and full size (extents = size / 2).
    static constexpr Bounds FromCenterSize(Vector3 center, Vector3 size) { return {center, size * 0.5f}; }
    // A box spanning the two corners; min must not exceed max on any axis.
    static constexpr Bounds FromMinMax(Vector3 min, Vector3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    // Full edge lengths.
    constexpr Vector3 size() const { return extents * 2.0f; }
    // Corner with the smallest coordinates.
    constexpr Vector3 min() const { return center - extents; }
    // Corner with the largest coordinates.
    constexpr Vector3 max() const { return center + extents; }

    // Replaces the box with the one spanning the two corners.
    constexpr void SetMinMax(Vector3 min, Vector3 max) { *this = FromMinMax(min, max); }

    // True if the point is inside or on the surface.
    constexpr bool Contains(Vector3 point) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return lo.x <= point.x && point.x <= hi.x && lo.y <= point.y && point.y <= hi.y && lo.z <= point.z &&
               point.z <= hi.z;
    }
    // True if the boxes overlap or touch.
    constexpr bool Intersects(const Bounds& other) const {
        const Vector3 lo = min(), hi = max();
        const Vector3 otherLo = other.min(), otherHi = other.max();
        return lo.x <= otherHi.x && otherLo.x <= hi.x && lo.y <= otherHi.y && otherLo.y <= hi.y && lo.z <= otherHi.z &&
               otherLo.z <= hi.z;
    }
    // Grows the box just enough to contain the point.
    constexpr void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    // Grows the box just enough to contain the other box.
    constexpr void Encapsulate(const Bounds& other) {
        SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
    }

    // "Center: (0.00, 0.00, 0.00), Extents: (1.00, 1.00, 1.00)", for logs.
    std::string ToString() const;

    // Exact equality of centre and extents.
    friend constexpr bool operator==(const Bounds& a, const Bounds& b) = default;
};

// Streams ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, const Bounds& bounds);

}  // namespace engine

// fmt support: fmt::format("{}", b) gives the same text as ToString().
template <>
struct fmt::formatter<engine::Bounds> : engine::detail::ToStringFormatter<engine::Bounds> {};
