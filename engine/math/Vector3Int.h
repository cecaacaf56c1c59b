#pragma once

#include "engine/math/MathFormatter.h"
#include "engine/math/Vector3.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

namespace engine {

// An integer 3D coordinate, e.g. a grid cell. Same axes as Vector3.
struct Vector3Int {
    int x = 0;  // Rightward component.
    int y = 0;  // Upward component.
    int z = 0;  // Forward component.

    // The zero vector.
    constexpr Vector3Int() = default;
    // A vector from its three components.
    constexpr Vector3Int(int x_, int y_, int z_) : x(x_), y(y_), z(z_) {}

    // (0, 0, 0).
    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    // (1, 1, 1).
    static constexpr Vector3Int one() { return {1, 1, 1}; }
    // (0, 1, 0).
    static constexpr Vector3Int up() { return {0, 1, 0}; }
    // (0, -1, 0).
    static constexpr Vector3Int down() { return {0, -1, 0}; }
    // (-1, 0, 0).
    static constexpr Vector3Int left() { return {-1, 0, 0}; }
    // (1, 0, 0).
    static constexpr Vector3Int right() { return {1, 0, 0}; }
    // (0, 0, 1).
    static constexpr Vector3Int forward() { return {0, 0, 1}; }
    // (0, 0, -1).
    static constexpr Vector3Int back() { return {0, 0, -1}; }

    // Squared length as int (overflows past about 26000 per component).
    constexpr int sqrMagnitude() const { return x * x + y * y + z * z; }
    // Euclidean length.
    float magnitude() const;
    // "(1, 2, 3)", for logs.
    std::string ToString() const;

    // The same coordinate as a float vector.
    explicit constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    // Nearest cell per component, ties to even (Mathf::RoundToInt).
    static Vector3Int RoundToInt(Vector3 v);
    // Cell containing the point: floor per component.
    static Vector3Int FloorToInt(Vector3 v);
    // Ceiling per component.
    static Vector3Int CeilToInt(Vector3 v);

    // Euclidean distance between two cells.
    static float Distance(Vector3Int a, Vector3Int b);
    // Component-wise product.
    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Component-wise minimum.
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    // Component-wise maximum.
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }

    // Exact component-wise equality.
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) = default;

    // Adds in place.
    constexpr Vector3Int& operator+=(Vector3Int o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    // Subtracts in place.
    constexpr Vector3Int& operator-=(Vector3Int o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
};

// Component-wise sum.
constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
// Component-wise difference.
constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// Negation.
constexpr Vector3Int operator-(Vector3Int v) { return {-v.x, -v.y, -v.z}; }
// Scaling by an integer.
constexpr Vector3Int operator*(Vector3Int v, int s) { return {v.x * s, v.y * s, v.z * s}; }
// Scaling by an integer, scalar first.
constexpr Vector3Int operator*(int s, Vector3Int v) { return v * s; }
// C++ integer division per component: truncates toward zero, so (-1) / 2 == 0.
constexpr Vector3Int operator/(Vector3Int v, int s) { return {v.x / s, v.y / s, v.z / s}; }

// Streams ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, Vector3Int v);

}  // namespace engine

// Lets grid cells key unordered containers.
template <>
struct std::hash<engine::Vector3Int> {
    // Mixes the three components; stable within one build, not across builds.
    std::size_t operator()(engine::Vector3Int v) const noexcept {
        std::size_t h = std::hash<int>{}(v.x);
        h = h * 0x9E3779B97F4A7C15ull + std::hash<int>{}(v.y);
        h = h * 0x9E3779B97F4A7C15ull + std::hash<int>{}(v.z);
        return h;
    }
};

// fmt support: fmt::format("{}", v) gives the same text as ToString().
template <>
struct fmt::formatter<engine::Vector3Int> : engine::detail::ToStringFormatter<engine::Vector3Int> {};
