/*
 * Turns a tween's progress into eased progress through pure functions that keep no state.
 * EaseValue clamps t and then picks one curve; the curves in the unnamed namespace rely on that
 * clamp and do no range checks themselves. In, Out and InOut forms of a family are mirror images
 * or two half-size copies joined at t = 0.5. Curves whose formula misses 0 or 1 at an end return
 * that end explicitly.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

constexpr float kHalfPi = Mathf::PI * 0.5f;
constexpr float kTwoPi = Mathf::PI * 2.0f;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Elastic period (fraction of the duration); in-out uses a wider one so both halves ring alike.
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.45f;

// Plain repeated multiplication, so 0 and 1 come back exactly for the powers used here, which
// keeps the end points of the polynomial curves exact.
float Pow(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// Polynomial family of power n (quad 2 ... quint 5).
float InPow(float t, int n) { return Pow(t, n); }
float OutPow(float t, int n) { return 1.0f - Pow(1.0f - t, n); }
// Both halves meet at 0.5. With n = 2, t = 0.25 gives 2 * 0.0625 = 0.125, and t = 0.75 gives 1 -
// 0.25 * 0.5 = 0.875.
float InOutPow(float t, int n) {
    return t < 0.5f ? Pow(2.0f, n - 1) * Pow(t, n) : 1.0f - Pow(-2.0f * t + 2.0f, n) * 0.5f;
}

// At t = 0 the exponential is still 2^-10, about 0.001, so the start needs its own case; t = 1
// gives 2^0 = 1 without one.
float InExpo(float t) { return t == 0.0f ? 0.0f : std::exp2(10.0f * (t - 1.0f)); }
float OutExpo(float t) { return t == 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t); }
float InOutExpo(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    return t < 0.5f ? std::exp2(20.0f * t - 10.0f) * 0.5f : (2.0f - std::exp2(-20.0f * t + 10.0f)) * 0.5f;
}

// The root needs t within [0, 1]; a larger t would make it NaN.
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float OutCirc(float t) { return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f)); }
float InOutCirc(float t) {
    const float u = 2.0f * t;
    return t < 0.5f ? (1.0f - std::sqrt(1.0f - u * u)) * 0.5f
                    : (std::sqrt(1.0f - (u - 2.0f) * (u - 2.0f)) + 1.0f) * 0.5f;
}

// Amplitude 1, so the phase shift is a quarter period.
float InElastic(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    const float s = kElasticPeriod / 4.0f;
    return -(std::exp2(10.0f * (t - 1.0f)) * std::sin((t - 1.0f - s) * kTwoPi / kElasticPeriod));
}
// The end guard matters: at t = 1 the wave still adds about 0.0005, so without it the tween would
// stop slightly past its target.
float OutElastic(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    const float s = kElasticPeriod / 4.0f;
    return std::exp2(-10.0f * t) * std::sin((t - s) * kTwoPi / kElasticPeriod) + 1.0f;
}
float InOutElastic(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    const float p = kElasticInOutPeriod;
    const float s = p / 4.0f;
    // u runs from -1 to 1, so its sign picks the growing or the fading half; at u = 0 both give
    // 0.5.
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - s) * kTwoPi / p);
    return u < 0.0f ? -0.5f * std::exp2(10.0f * u) * wave : 0.5f * std::exp2(-10.0f * u) * wave + 1.0f;
}

// Goes below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088. OutBack mirrors this
// and reaches about 1.088 there.
float InBack(float t) { return t * t * ((kBack + 1.0f) * t - kBack); }
float OutBack(float t) {
    const float u = t - 1.0f;
    return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
}
float InOutBack(float t) {
    float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * (u * u * ((kBackInOut + 1.0f) * u - kBackInOut));
    // Shifts the second half to u in [-1, 0], where the mirrored cubic ends at exactly 1.
    u -= 2.0f;
    return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
}

// Four parabolas with the same curvature. Since n equals d * d, the first reaches 1 at t = 1 / d,
// and the later ones dip to 0.75, 0.9375 and 0.984375 and touch 1 again at each boundary. Changing
// n, d or an offset alone would make the curve jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }
float InOutBounce(float t) {
    return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) * 0.5f : (1.0f + OutBounce(2.0f * t - 1.0f)) * 0.5f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
    t = Mathf::Clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
        case Ease::Flash: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine: return std::sin(t * kHalfPi);
        case Ease::InOutSine: return -(std::cos(Mathf::PI * t) - 1.0f) * 0.5f;
        case Ease::InQuad: return InPow(t, 2);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return InPow(t, 3);
        case Ease::OutCubic: return OutPow(t, 3);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return InPow(t, 4);
        case Ease::OutQuart: return OutPow(t, 4);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return InPow(t, 5);
        case Ease::OutQuint: return OutPow(t, 5);
        case Ease::InOutQuint: return InOutPow(t, 5);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return OutExpo(t);
        case Ease::InOutExpo: return InOutExpo(t);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return OutCirc(t);
        case Ease::InOutCirc: return InOutCirc(t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutElastic(t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return OutBack(t);
        case Ease::InOutBack: return InOutBack(t);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOutBounce(t);
        // The default curve is written out here rather than taken from kDefaultEase, so the two
        // have to change together. An enumerator added without a case also lands here.
        case Ease::Unset:
        case Ease::OutQuad:
        default: return OutPow(t, 2);
    }
}

}  // namespace engine
