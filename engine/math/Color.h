#pragma once

#include "engine/math/MathFormatter.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace engine {

// A linear RGBA colour with float channels, nominally 0..1 (not clamped, so
// HDR-style values above 1 survive arithmetic).
struct Color {
    float r = 0.0f;  // Red channel.
    float g = 0.0f;  // Green channel.
    float b = 0.0f;  // Blue channel.
    float a = 1.0f;  // Opacity: 0 transparent, 1 opaque.

    // Opaque black.
    constexpr Color() = default;
    // A colour from its channels; alpha defaults to opaque.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    // (1, 1, 1, 1).
    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    // (0, 0, 0, 1).
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // (1, 0, 0, 1).
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    // (0, 1, 0, 1).
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    // (0, 0, 1, 1).
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // (1, 1, 0, 1).
    static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    // (0, 0, 0, 0): fully transparent.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    // (0.5, 0.5, 0.5, 1).
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }

    // A colour from 0..255 channel bytes, e.g. values picked in an art tool.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    // Channel-wise interpolation without clamping t.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // Channel-wise interpolation with t clamped to [0, 1].
    static constexpr Color Lerp(Color x, Color y, float t) {
        return LerpUnclamped(x, y, t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t));
    }

    // "RGBA(1.000, 0.500, 0.000, 1.000)", for logs.
    std::string ToString() const;

    // Exact channel-wise equality.
    friend constexpr bool operator==(Color x, Color y) = default;
};

// Streams ToString(), so test failures print readable values.
std::ostream& operator<<(std::ostream& os, Color c);

}  // namespace engine

// fmt support: fmt::format("{}", c) gives the same text as ToString().
template <>
struct fmt::formatter<engine::Color> : engine::detail::ToStringFormatter<engine::Color> {};
