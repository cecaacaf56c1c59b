#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

#include <cmath>
#include <fmt/format.h>
#include <ostream>

namespace engine {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;
constexpr double kRadToDeg = 180.0 / kPi;

// Below this cosine of the angle between two rotations, slerp's sin(theta)
// divisor is too small to trust and nlerp is just as accurate.
constexpr float kSlerpLinearThreshold = 0.9995f;

// Below this cos(pitch) the roll terms of the matrix are pure float noise
// (gimbal lock), and roll is reported as 0.
constexpr double kGimbalCos = 1e-6;

// Rotation matrix entries of a (not necessarily unit) quaternion, in double.
struct Basis {
    double m00, m01, m02, m10, m11, m12, m20, m21, m22;
};

Basis ToBasis(Quaternion q) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double norm = x * x + y * y + z * z + w * w;
    const double s = norm > 0.0 ? 2.0 / norm : 0.0;
    return {1.0 - s * (y * y + z * z), s * (x * y - w * z),       s * (x * z + w * y),
            s * (x * y + w * z),       1.0 - s * (x * x + z * z), s * (y * z - w * x),
            s * (x * z - w * y),       s * (y * z + w * x),       1.0 - s * (x * x + y * y)};
}

// Quaternion from orthonormal basis columns (right, up, forward); Shepperd's
// method picks the largest pivot so the square root never sees a tiny value.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    const float trace = r.x + u.y + f.z;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    }
    if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    }
    if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    }
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

// Yaw from row 0 of Ry(y) = R * Rz(z)^T * Rx(x)^T, exact for the given pitch and roll.
double SolveYaw(const Basis& m, double pitch, double roll) {
    const double sa = std::sin(pitch), ca = std::cos(pitch);
    const double sc = std::sin(roll), cc = std::cos(roll);
    const double cosY = m.m00 * cc - m.m01 * sc;
    const double sinY = (m.m00 * sc + m.m01 * cc) * sa + m.m02 * ca;
    return std::atan2(sinY, cosY);
}

float WrapDegrees(double degrees) { return Mathf::Repeat(static_cast<float>(degrees), 360.0f); }

Quaternion Negated(Quaternion q) { return {-q.x, -q.y, -q.z, -q.w}; }

Quaternion Blend(Quaternion a, float wa, Quaternion b, float wb) {
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
    return AngleAxis(yDegrees, Vector3::up()) * AngleAxis(xDegrees, Vector3::right()) *
           AngleAxis(zDegrees, Vector3::forward());
}

Quaternion Quaternion::Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }

// With R = Ry * Rx * Rz: m12 = -sin(x), (m02, m22) = cos(x) * (sin(y), cos(y)),
// (m10, m11) = cos(x) * (sin(z), cos(z)). Near x = +-90 the last two pairs shrink
// towards rounding noise, so yaw is solved from x and z rather than read off on
// its own: whatever z comes out, yaw matches it and the angles rebuild this rotation.
Vector3 Quaternion::eulerAngles() const {
    const Basis m = ToBasis(*this);
    const double sinX = -m.m12;
    const double cosX = std::sqrt(m.m02 * m.m02 + m.m22 * m.m22);
    double pitch = 0.0;
    double roll = 0.0;
    if (cosX < kGimbalCos) {
        pitch = sinX > 0.0 ? 0.5 * kPi : -0.5 * kPi;  // only y -+ z is defined: pin z to 0
    } else {
        pitch = std::atan2(sinX, cosX);
        roll = std::atan2(m.m10, m.m11);
    }
    const double yaw = SolveYaw(m, pitch, roll);
    return {WrapDegrees(pitch * kRadToDeg), WrapDegrees(yaw * kRadToDeg), WrapDegrees(roll * kRadToDeg)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 unit = axis.normalized();
    if (unit == Vector3::zero()) return identity();
    const double half = 0.5 * degrees * kDegToRad;
    const auto s = static_cast<float>(std::sin(half));
    return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    const Vector3 r = Vector3::Cross(up, f).normalized();
    if (r == Vector3::zero()) return FromToRotation(Vector3::forward(), f);
    const Vector3 u = Vector3::Cross(f, r);
    return Normalize(FromBasis(r, u, f));
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 f = from.normalized();
    const Vector3 t = to.normalized();
    if (f == Vector3::zero() || t == Vector3::zero()) return identity();
    // Half-angle form: (f x t, 1 + f.t) normalised has half the angle between f and t.
    const float w = 1.0f + Vector3::Dot(f, t);
    if (w < 1e-6f) {
        // Opposite directions: any axis perpendicular to `from` gives a 180 degree turn.
        Vector3 axis = Vector3::Cross(f, Vector3::right());
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(f, Vector3::up());
        axis = axis.normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    const Vector3 c = Vector3::Cross(f, t);
    return Normalize({c.x, c.y, c.z, w});
}

Quaternion Quaternion::Inverse(Quaternion rotation) {
    const float norm = Dot(rotation, rotation);
    if (norm <= 0.0f) return identity();
    return {-rotation.x / norm, -rotation.y / norm, -rotation.z / norm, rotation.w / norm};
}

// 2 * atan2(|v|, |w|) of the relative rotation: unlike 2 * acos(|dot|) it keeps
// its precision for small angles, and needs no normalisation.
float Quaternion::Angle(Quaternion a, Quaternion b) {
    const Quaternion r = Quaternion(-a.x, -a.y, -a.z, a.w) * b;
    const double vx = r.x, vy = r.y, vz = r.z;
    const double vectorLength = std::sqrt(vx * vx + vy * vy + vz * vz);
    return static_cast<float>(2.0 * std::atan2(vectorLength, std::fabs(double{r.w})) * kRadToDeg);
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12) return identity();
    return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length),
            static_cast<float>(w / length)};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = Negated(b);
    return Normalize(Blend(a, 1.0f - t, b, t));
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    a = Normalize(a);
    b = Normalize(b);
    float cosTheta = Dot(a, b);
    if (cosTheta < 0.0f) {
        b = Negated(b);
        cosTheta = -cosTheta;
    }
    if (cosTheta > kSlerpLinearThreshold) return Normalize(Blend(a, 1.0f - t, b, t));
    const double theta = std::acos(double{cosTheta});
    const double sinTheta = std::sin(theta);
    const auto wa = static_cast<float>(std::sin((1.0 - t) * theta) / sinTheta);
    const auto wb = static_cast<float>(std::sin(t * theta) / sinTheta);
    return Normalize(Blend(a, wa, b, wb));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    const float t = maxDegrees / angle;
    if (t >= 1.0f) return to;
    return SlerpUnclamped(from, to, t);
}

std::string Quaternion::ToString() const { return fmt::format("({:.5f}, {:.5f}, {:.5f}, {:.5f})", x, y, z, w); }

Quaternion operator*(Quaternion a, Quaternion b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// v' = v + 2w (u x v) + 2 u x (u x v): the expanded q v q* for unit q.
Vector3 operator*(Quaternion q, Vector3 v) {
    const Vector3 u{q.x, q.y, q.z};
    const Vector3 t = 2.0f * Vector3::Cross(u, v);
    return v + q.w * t + Vector3::Cross(u, t);
}

bool Approximately(Quaternion a, Quaternion b, float tolerance) {
    const auto close = [tolerance](Quaternion p, Quaternion q) {
        return std::fabs(p.x - q.x) <= tolerance && std::fabs(p.y - q.y) <= tolerance &&
               std::fabs(p.z - q.z) <= tolerance && std::fabs(p.w - q.w) <= tolerance;
    };
    return close(a, b) || close(a, Negated(b));
}

std::ostream& operator<<(std::ostream& os, Quaternion q) { return os << q.ToString(); }

}  // namespace engine
