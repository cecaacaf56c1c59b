#pragma once

#include "engine/math/MathFormatter.h"
#include "engine/math/Vector2.h"

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

namespace engine {

// An integer 2D coordinate, e.g. a tile on a flat grid. Same axes as Vector2.
struct Vector2Int {
    int x = 0;  // Rightward component.
    int y = 0;  // Upward component.

    // The zero vector.
    constexpr Vector2Int() = default;
    // A vector from its two components.
    constexpr Vector2Int(int x_, int y_) : x(x_), y(y_) {}

    // (0, 0).
    static constexpr Vector2Int zero() { return {0, 0}; }
    // (1, 1).
    static constexpr Vector2Int one() { return {1, 1}; }
    // (0, 1).
    static constexpr Vector2Int up() { return {0, 1}; }
    // (0, -1).
    static constexpr Vector2Int down() { return {0, -1}; }
    // (-1, 0).
    static constexpr Vector2Int left() { return {-1, 0}; }
    // (1, 0).
    static constexpr Vector2Int right() { return {1, 0}; }

    // Squared length as int (overflows past about 32000 per component).
    constexpr int sqrMagnitude() const { return x * x + y * y; }
    // Euclidean length.
    float magnitude() const;
    // "(1, 2)", for logs.
    std::string ToString() const;

    // The same coordinate as a float vector.
    explicit constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    // Nearest cell per component, ties to even (Mathf::RoundToInt).
    static Vector2Int RoundToInt(Vector2 v);
    // Cell containing the point: floor per component.
    static Vector2Int FloorToInt(Vector2 v);
    // Ceiling per component.
    static Vector2Int CeilToInt(Vector2 v);

    // Euclidean distance between two cells.
    static float Distance(Vector2Int a, Vector2Int b);
    // Component-wise product.
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) { return {a.x * b.x, a.y * b.y}; }
    // Component-wise minimum.
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y};
    }
    // Component-wise maximum.
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y};
    }

    // Exact component-wise equality.
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;

    // Adds in place.
    constexpr Vector2Int& operator+=(Vector2Int o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    // Subtracts in place.
    constexpr Vector2Int& operator-=(Vector2Int o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
};

// Component-wise sum.
constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) { return {a.x + b.x, a.y + b.y}; }
// Component-wise difference.
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) { return {a.x - b.x, a.y - b.y}; }
// Negation.
constexpr Vector2Int operator-(Vector2Int v) { return {-v.x, -v.y}; }
// Scaling by an integer.
constexpr Vector2Int operator*(Vector2Int v, int s) { return {v.x * s, v.y * s}; }
// Scaling by an integer, scalar first.
constexpr Vector2Int operator*(int s, Vector2Int v) { return v * s; }
// C++ integer division per component: truncates toward zero, so (-1) / 2 == 0.
constexpr Vector2Int operator/(Vector2Int v, int s) { return {v.x / s, v.y / s}; }

// Streams ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, Vector2Int v);

}  // namespace engine

// Lets grid cells key unordered containers.
template <>
struct std::hash<engine::Vector2Int> {
    // Mixes the two components; stable within one build, not across builds.
    std::size_t operator()(engine::Vector2Int v) const noexcept {
        std::size_t h = std::hash<int>{}(v.x);
        h = h * 0x9E3779B97F4A7C15ull + std::hash<int>{}(v.y);
        return h;
    }
};

// fmt support: fmt::format("{}", v) gives the same text as ToString().
template <>
struct fmt::formatter<engine::Vector2Int> : engine::detail::ToStringFormatter<engine::Vector2Int> {};
