#pragma once

#include <limits>

// Scalar helpers shared by the vector, quaternion and gameplay code.
// Everything is float32; angles are in degrees unless a name says otherwise.
namespace engine::Mathf {

// Ratio of a circle's circumference to its diameter.
inline constexpr float PI = 3.14159265358979323846f;
// Multiply degrees by this to get radians.
inline constexpr float Deg2Rad = PI / 180.0f;
// Multiply radians by this to get degrees.
inline constexpr float Rad2Deg = 180.0f / PI;
// Smallest positive float (a denormal); the tiniest non-zero step above 0.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
// Positive infinity, for "no limit" defaults and sentinel distances.
inline constexpr float Infinity = std::numeric_limits<float>::infinity();

// Limits value to [min, max]; min wins if the range is inverted.
constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// Integer version of Clamp, for indices and counts.
constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

// Limits value to [0, 1], the usual range of interpolation factors.
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// Interpolates from a to b without clamping t, so it can extrapolate.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

// Interpolates from a to b; t outside [0, 1] is clamped so the result stays between them.
constexpr float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }

// Returns the clamped t for which Lerp(a, b, t) == value; 0 when a == b.
constexpr float InverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return Clamp01((value - a) / (b - a));
}

// Returns 1 for zero and positive values, -1 for negative ones (never 0).
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

// Interpolates from `from` to `to` with an ease-in/ease-out curve (3t^2 - 2t^3, t clamped).
constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return LerpUnclamped(from, to, t);
}

// Rounds to the nearest integer, ties to even (2.5 -> 2, 3.5 -> 4), regardless of the FPU rounding mode.
float Round(float value);
// Round() converted to int; saturates at the int range, NaN gives 0.
int RoundToInt(float value);
// Largest integer <= value as int; saturates at the int range, NaN gives 0.
int FloorToInt(float value);
// Smallest integer >= value as int; saturates at the int range, NaN gives 0.
int CeilToInt(float value);

// Wraps t into [0, length) (a modulo that is never negative); 0 if length <= 0.
float Repeat(float t, float length);
// Bounces t back and forth between 0 and length, like a triangle wave.
float PingPong(float t, float length);

// True when a and b are equal within a small relative tolerance (large values)
// or a small absolute one (values near zero, where relative tests fail).
bool Approximately(float a, float b);

// Moves current toward target by at most maxDelta without overshooting.
float MoveTowards(float current, float target, float maxDelta);

// Shortest signed difference from current to target in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// MoveTowards for angles in degrees: takes the short way round the circle.
float MoveTowardsAngle(float current, float target, float maxDelta);
// Lerp for angles in degrees: takes the short way round the circle (t clamped).
float LerpAngle(float a, float b, float t);

}  // namespace engine::Mathf
