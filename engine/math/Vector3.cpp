/*
 * Implements the float 3D vector operations that are not inline: lengths, normalising, stepping,
 * angles, clamping, projection and text. Length-based work shares a double-precision helper and
 * narrows at the end, while projection stays in float and builds on Dot.
 */
#include "engine/math/Vector3.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <fmt/format.h>
#include <ostream>

namespace engine {

namespace {

double LengthOf(Vector3 v) {
    // Widening first keeps the squares in range: 1e20 squared is 1e40, too large for float but not
    // for double.
    const double x = v.x;
    const double y = v.y;
    const double z = v.z;
    return std::sqrt(x * x + y * y + z * z);
}

}  // namespace

float Vector3::magnitude() const { return static_cast<float>(LengthOf(*this)); }

Vector3 Vector3::normalized() const {
    const double length = LengthOf(*this);
    if (length <= kNormalizeEpsilon) return zero();
    return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
}

std::string Vector3::ToString() const { return fmt::format("({:.2f}, {:.2f}, {:.2f})", x, y, z); }

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 toTarget = target - current;
    const double distance = LengthOf(toTarget);
    // Returning target itself makes arrival exact, so callers can compare the result with ==
    // instead of a tolerance.
    if (distance == 0.0 || distance <= maxDistanceDelta) return target;
    const double step = maxDistanceDelta / distance;
    return {static_cast<float>(current.x + toTarget.x * step), static_cast<float>(current.y + toTarget.y * step),
            static_cast<float>(current.z + toTarget.z * step)};
}

// atan2(|a x b|, a . b) instead of acos of the normalised dot: acos loses most
// of its digits for nearly parallel vectors, where small angles matter most.
float Vector3::Angle(Vector3 from, Vector3 to) {
    if (LengthOf(from) == 0.0 || LengthOf(to) == 0.0) return 0.0f;
    const double ax = from.x, ay = from.y, az = from.z;
    const double bx = to.x, by = to.y, bz = to.z;
    // Only the length of this cross product is used, so its sign and the frame's handedness do not
    // affect the angle.
    const double cx = ay * bz - az * by;
    const double cy = az * bx - ax * bz;
    const double cz = ax * by - ay * bx;
    const double cross = std::sqrt(cx * cx + cy * cy + cz * cz);
    const double dot = ax * bx + ay * by + az * bz;
    return static_cast<float>(std::atan2(cross, dot) * (180.0 / 3.14159265358979323846));
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    const double length = LengthOf(vector);
    if (length <= maxLength) return vector;
    const double scale = maxLength / length;
    return {static_cast<float>(vector.x * scale), static_cast<float>(vector.y * scale),
            static_cast<float>(vector.z * scale)};
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    const float lengthSquared = Dot(onNormal, onNormal);
    // The threshold applies to the squared length. Returning zero here is also what makes
    // ProjectOnPlane leave its vector unchanged for a degenerate normal.
    if (lengthSquared < Mathf::Epsilon) return zero();
    // Dividing by the squared length accounts for onNormal appearing twice, so no square root is
    // needed: (3, 4, 0) onto (0, 2, 0) gives 8 / 4 = 2, hence (0, 4, 0).
    return onNormal * (Dot(vector, onNormal) / lengthSquared);
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) { return vector - Project(vector, planeNormal); }

bool Approximately(Vector3 a, Vector3 b, float tolerance) {
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance && std::fabs(a.z - b.z) <= tolerance;
}

std::ostream& operator<<(std::ostream& os, Vector3 v) { return os << v.ToString(); }

}  // namespace engine
