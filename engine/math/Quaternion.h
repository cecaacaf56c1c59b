#pragma once

#include "engine/math/MathFormatter.h"
#include "engine/math/Vector3.h"

#include <iosfwd>
#include <string>

namespace engine {

// A rotation as a Hamilton unit quaternion (x, y, z vector part, w scalar part).
// Positive angles follow the left-hand rule in our left-handed frame: +90 degrees
// about up turns forward into right. Euler angles are degrees applied about Z,
// then X, then Y: Euler(x, y, z) == AngleAxis(y, up) * AngleAxis(x, right) * AngleAxis(z, forward).
struct Quaternion {
    float x = 0.0f;  // Vector part, x: axis.x * sin(angle / 2).
    float y = 0.0f;  // Vector part, y: axis.y * sin(angle / 2).
    float z = 0.0f;  // Vector part, z: axis.z * sin(angle / 2).
    float w = 1.0f;  // Scalar part: cos(angle / 2).

    // The identity rotation (not the zero quaternion).
    constexpr Quaternion() = default;
    // A quaternion from raw components; not normalised.
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // The rotation that changes nothing.
    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Rotation by Euler angles in degrees: roll z first, then pitch x, then yaw y.
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    // Euler() taking the angles as a vector (x, y, z).
    static Quaternion Euler(Vector3 degrees);
    // Euler angles in degrees, each in [0, 360), such that Euler(eulerAngles()) is this rotation.
    // x is kept in [0, 90] or [270, 360); at x = +-90 (gimbal lock) z is reported as 0.
    Vector3 eulerAngles() const;

    // Rotation of `degrees` about `axis` (normalised here); identity for a zero axis.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // Rotation whose forward points along `forward` and whose up is as close to `up` as possible.
    // Identity for a zero forward; if up is parallel to forward, the shortest turn from forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Shortest rotation turning direction `from` into direction `to`; identity if either is zero.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // The opposite rotation (conjugate over squared norm); identity for the zero quaternion.
    static Quaternion Inverse(Quaternion rotation);
    // Four-component dot product; its sign tells which hemisphere b lies in relative to a.
    static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Angle in degrees, [0, 180], of the rotation that takes a to b.
    static float Angle(Quaternion a, Quaternion b);

    // Unit-length copy of q; identity if q is (near) zero.
    static Quaternion Normalize(Quaternion q);
    // Normalises this quaternion in place.
    void Normalize() { *this = Normalize(*this); }
    // Unit-length copy of this quaternion.
    Quaternion normalized() const { return Normalize(*this); }

    // Normalised linear interpolation, t clamped; takes the short way round.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation without clamping t; takes the short way round.
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Constant-speed spherical interpolation, t clamped; takes the short way round.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    // Spherical interpolation without clamping t; takes the short way round.
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegrees, without overshooting.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

    // "(0.00000, 0.00000, 0.00000, 1.00000)", for logs.
    std::string ToString() const;

    // Exact component-wise equality; q and -q (the same rotation) compare unequal.
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

// Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
Quaternion operator*(Quaternion a, Quaternion b);
// Rotates v by the unit quaternion q.
Vector3 operator*(Quaternion q, Vector3 v);

// True when a and b are the same rotation within tolerance per component (q and -q match).
bool Approximately(Quaternion a, Quaternion b, float tolerance = 1e-5f);

// Streams ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, Quaternion q);

}  // namespace engine

// fmt support: fmt::format("{}", q) gives the same text as ToString().
template <>
struct fmt::formatter<engine::Quaternion> : engine::detail::ToStringFormatter<engine::Quaternion> {};
