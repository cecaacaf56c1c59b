/*
 * Implements the float 2D vector operations that need a square root, an arctangent or text output.
 * Lengths go through one helper that works in double, and results are narrowed to float at the
 * end. Streaming reuses the string form.
 */
#include "engine/math/Vector2.h"

#include <cmath>
#include <fmt/format.h>
#include <ostream>

namespace engine {

namespace {

double LengthOf(Vector2 v) {
    const double x = v.x;
    const double y = v.y;
    return std::sqrt(x * x + y * y);
}

}  // namespace

float Vector2::magnitude() const { return static_cast<float>(LengthOf(*this)); }

Vector2 Vector2::normalized() const {
    const double length = LengthOf(*this);
    // The comparison is inclusive, so a length equal to the epsilon also gives zero and the
    // divisions below never see a zero length.
    if (length <= kNormalizeEpsilon) return zero();
    return {static_cast<float>(x / length), static_cast<float>(y / length)};
}

std::string Vector2::ToString() const { return fmt::format("({:.2f}, {:.2f})", x, y); }

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 toTarget = target - current;
    const double distance = LengthOf(toTarget);
    // The separate zero test matters for a negative maxDistanceDelta, where the second test fails
    // at distance 0 and the step would divide by zero.
    if (distance == 0.0 || distance <= maxDistanceDelta) return target;
    const double step = maxDistanceDelta / distance;
    return {static_cast<float>(current.x + toTarget.x * step), static_cast<float>(current.y + toTarget.y * step)};
}

// atan2 form for the same reason as Vector3::Angle: acos is inaccurate near 0 and 180.
float Vector2::Angle(Vector2 from, Vector2 to) {
    // Without this guard a zero vector could give 180: from (0, 0) to (-1, -1) the dot is -0.0,
    // and atan2(0, -0.0) is pi.
    if (LengthOf(from) == 0.0 || LengthOf(to) == 0.0) return 0.0f;
    const double cross = static_cast<double>(from.x) * to.y - static_cast<double>(from.y) * to.x;
    const double dot = static_cast<double>(from.x) * to.x + static_cast<double>(from.y) * to.y;
    return static_cast<float>(std::atan2(std::fabs(cross), dot) * (180.0 / 3.14159265358979323846));
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    const double length = LengthOf(vector);
    if (length <= maxLength) return vector;
    const double scale = maxLength / length;
    return {static_cast<float>(vector.x * scale), static_cast<float>(vector.y * scale)};
}

bool Approximately(Vector2 a, Vector2 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

std::ostream& operator<<(std::ostream& os, Vector2 v) { return os << v.ToString(); }

}  // namespace engine
