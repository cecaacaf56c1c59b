#pragma once

#include "engine/math/MathFormatter.h"

#include <iosfwd>
#include <string>

namespace engine {

// A 3D point or direction. Y is up, left-handed: x right, y up, z forward.
struct Vector3 {
    float x = 0.0f;  // Rightward component.
    float y = 0.0f;  // Upward component.
    float z = 0.0f;  // Forward component.

    // Below this length normalized() returns zero instead of amplifying noise.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    // The zero vector.
    constexpr Vector3() = default;
    // A vector from its three components.
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    // (0, 0, 0).
    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    // (1, 1, 1).
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    // (0, 1, 0).
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    // (0, -1, 0).
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    // (-1, 0, 0).
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    // (1, 0, 0).
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    // (0, 0, 1).
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    // (0, 0, -1).
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Squared length; cheaper than magnitude() for comparisons.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // Length, computed in double so huge or tiny components neither overflow nor underflow.
    float magnitude() const;
    // Unit vector in the same direction, or zero if shorter than kNormalizeEpsilon.
    Vector3 normalized() const;
    // Normalizes this vector in place (same rules as normalized()).
    void Normalize() { *this = normalized(); }
    // "(1.00, 2.00, 3.00)", for logs.
    std::string ToString() const;

    // Dot product.
    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross product; in this left-handed frame Cross(right, up) == forward.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    // Component-wise product.
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Component-wise minimum.
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    // Component-wise maximum.
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    // Interpolates between a and b without clamping t.
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // Interpolates between a and b with t clamped to [0, 1].
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }

    // Distance between two points.
    static float Distance(Vector3 a, Vector3 b);
    // Moves current toward target by at most maxDistanceDelta, never overshooting.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);
    // Unsigned angle between two directions in degrees, [0, 180]; 0 if either is zero.
    static float Angle(Vector3 from, Vector3 to);
    // The vector shortened to maxLength if it is longer; direction unchanged.
    static Vector3 ClampMagnitude(Vector3 vector, float maxLength);
    // Component of vector along onNormal (need not be unit); zero if onNormal is zero.
    static Vector3 Project(Vector3 vector, Vector3 onNormal);
    // Vector with its component along planeNormal removed; unchanged if the normal is zero.
    static Vector3 ProjectOnPlane(Vector3 vector, Vector3 planeNormal);

    // Exact component-wise equality (use Approximately for computed values).
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;

    // Adds in place.
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    // Subtracts in place.
    constexpr Vector3& operator-=(Vector3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    // Scales in place.
    constexpr Vector3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    // Divides in place.
    constexpr Vector3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }
};

// Component-wise sum.
constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
// Component-wise difference.
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// Negation.
constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
// Scaling by a scalar.
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
// Scaling by a scalar, scalar first.
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
// Division by a scalar.
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }

// True when every component of a and b differs by at most tolerance.
bool Approximately(Vector3 a, Vector3 b, float tolerance = 1e-5f);

// Streams ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, Vector3 v);

}  // namespace engine

// fmt support: fmt::format("{}", v) gives the same text as ToString().
template <>
struct fmt::formatter<engine::Vector3> : engine::detail::ToStringFormatter<engine::Vector3> {};
