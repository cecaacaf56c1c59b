#include "engine/math/Mathf.h"

#include <cmath>
#include <limits>

namespace engine::Mathf {

namespace {

// Floats at or above 2^23 in magnitude are already integers.
constexpr float kFirstIntegralMagnitude = 8388608.0f;

// Tolerances for Approximately: ~8 ulp relative, and an absolute floor for
// results that should be zero but carry rounding noise (e.g. sin(PI)).
constexpr float kRelativeTolerance = 1e-6f;
constexpr float kAbsoluteTolerance = 1e-6f;

int SaturateToInt(float integral) {
    // -2^31 is exactly representable; +2^31 is the first float past INT_MAX.
    constexpr float kIntRangeEnd = 2147483648.0f;
    if (std::isnan(integral)) return 0;
    if (integral >= kIntRangeEnd) return std::numeric_limits<int>::max();
    if (integral < -kIntRangeEnd) return std::numeric_limits<int>::min();
    return static_cast<int>(integral);
}

}  // namespace

// Implemented by hand instead of std::nearbyint so the result does not depend on
// whatever rounding mode some library or driver left the FPU in.
float Round(float value) {
    if (!std::isfinite(value) || std::fabs(value) >= kFirstIntegralMagnitude) return value;
    const float below = std::floor(value);
    const float fraction = value - below;  // exact: both share value's binade or below
    float result = below;
    if (fraction > 0.5f) {
        result = below + 1.0f;
    } else if (fraction == 0.5f && std::fmod(below, 2.0f) != 0.0f) {
        result = below + 1.0f;
    }
    // Keep the sign of tiny negatives (-0.4 -> -0), as nearbyint does.
    return std::copysign(result, value);
}

int RoundToInt(float value) { return SaturateToInt(Round(value)); }

int FloorToInt(float value) { return SaturateToInt(std::floor(value)); }

int CeilToInt(float value) { return SaturateToInt(std::ceil(value)); }

float Repeat(float t, float length) {
    if (!(length > 0.0f)) return 0.0f;
    float result = t - std::floor(t / length) * length;
    // Rounding in t / length can land a hair outside the range; fold it back.
    if (result < 0.0f) result += length;
    if (result >= length) result = 0.0f;
    return result;
}

float PingPong(float t, float length) {
    const float wrapped = Repeat(t, length * 2.0f);
    return length - std::fabs(wrapped - length);
}

bool Approximately(float a, float b) {
    if (a == b) return true;  // also covers equal infinities
    // Otherwise an infinite scale would make any difference look small.
    if (!std::isfinite(a) || !std::isfinite(b)) return false;
    const float difference = std::fabs(a - b);
    const float scale = std::fmax(std::fabs(a), std::fabs(b));
    return difference <= std::fmax(kRelativeTolerance * scale, kAbsoluteTolerance);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

}  // namespace engine::Mathf
