/*
 * Implements length, distance, text and float-to-cell conversion for integer 3D coordinates, doing
 * the length arithmetic in double and leaving rounding to Mathf.
 */
#include "engine/math/Vector3Int.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <fmt/format.h>
#include <ostream>

namespace engine {

float Vector3Int::magnitude() const {
    const double dx = x, dy = y, dz = z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

std::string Vector3Int::ToString() const { return fmt::format("({}, {}, {})", x, y, z); }

Vector3Int Vector3Int::RoundToInt(Vector3 v) {
    return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
}

// Flooring keeps cells the same size across the origin: -0.25 lands in cell -1, where a plain int
// cast would put it in cell 0 together with 0.25.
Vector3Int Vector3Int::FloorToInt(Vector3 v) {
    return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
}

Vector3Int Vector3Int::CeilToInt(Vector3 v) {
    return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
}

float Vector3Int::Distance(Vector3Int a, Vector3Int b) {
    // The difference is taken in double because int subtraction could overflow, as with 2000000000
    // and -2000000000.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    const double dz = static_cast<double>(a.z) - b.z;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

std::ostream& operator<<(std::ostream& os, Vector3Int v) { return os << v.ToString(); }

}  // namespace engine
