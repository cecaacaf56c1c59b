/*
 * Implements length, distance, text and float-to-cell conversion for integer 2D coordinates, with
 * the rounding rules delegated to Mathf.
 */
#include "engine/math/Vector2Int.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <fmt/format.h>
#include <ostream>

namespace engine {

float Vector2Int::magnitude() const {
    // Converting before squaring avoids int overflow: 50000 * 50000 is already past the int
    // maximum.
    const double dx = x, dy = y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

std::string Vector2Int::ToString() const { return fmt::format("({}, {})", x, y); }

Vector2Int Vector2Int::RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

Vector2Int Vector2Int::FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }

Vector2Int Vector2Int::CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }

float Vector2Int::Distance(Vector2Int a, Vector2Int b) {
    // Only the first operand needs the cast; it makes the subtraction double, so cells at opposite
    // ends of the int range do not overflow.
    const double dx = static_cast<double>(a.x) - b.x;
    const double dy = static_cast<double>(a.y) - b.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

std::ostream& operator<<(std::ostream& os, Vector2Int v) { return os << v.ToString(); }

}  // namespace engine
