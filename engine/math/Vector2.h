#pragma once

#include "engine/math/MathFormatter.h"

#include <iosfwd>
#include <string>

namespace engine {

// A 2D point or direction: x right, y up.
struct Vector2 {
    float x = 0.0f;  // Rightward component.
    float y = 0.0f;  // Upward component.

    // Below this length normalized() returns zero instead of amplifying noise.
    static constexpr float kNormalizeEpsilon = 1e-5f;

    // The zero vector.
    constexpr Vector2() = default;
    // A vector from its two components.
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // (0, 0).
    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    // (1, 1).
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    // (0, 1).
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    // (0, -1).
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    // (-1, 0).
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    // (1, 0).
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Squared length; cheaper than magnitude() for comparisons.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // Length, computed in double so huge or tiny components neither overflow nor underflow.
    float magnitude() const;
    // Unit vector in the same direction, or zero if shorter than kNormalizeEpsilon.
    Vector2 normalized() const;
    // Normalizes this vector in place (same rules as normalized()).
    void Normalize() { *this = normalized(); }
    // "(1.00, 2.00)", for logs.
    std::string ToString() const;

    // Dot product.
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Component-wise product.
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Component-wise minimum.
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
    // Component-wise maximum.
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
    // Interpolates between a and b without clamping t.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    // Interpolates between a and b with t clamped to [0, 1].
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        return LerpUnclamped(a, b, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }

    // Distance between two points.
    static float Distance(Vector2 a, Vector2 b);
    // Moves current toward target by at most maxDistanceDelta, never overshooting.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    // Unsigned angle between two directions in degrees, [0, 180]; 0 if either is zero.
    static float Angle(Vector2 from, Vector2 to);
    // The vector shortened to maxLength if it is longer; direction unchanged.
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);

    // Exact component-wise equality (use Approximately for computed values).
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;

    // Adds in place.
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    // Subtracts in place.
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Scales in place.
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Divides in place.
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
};

// Component-wise sum.
constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
// Component-wise difference.
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
// Negation.
constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
// Scaling by a scalar.
constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
// Scaling by a scalar, scalar first.
constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
// Division by a scalar.
constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }

// True when every component of a and b differs by at most tolerance.
bool Approximately(Vector2 a, Vector2 b, float tolerance = 1e-5f);

// Streams ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, Vector2 v);

}  // namespace engine

// fmt support: fmt::format("{}", v) gives the same text as ToString().
template <>
struct fmt::formatter<engine::Vector2> : engine::detail::ToStringFormatter<engine::Vector2> {};
