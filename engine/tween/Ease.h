#pragma once
// Easing curves: how a tween's progress in time maps to progress in value.

namespace engine {

// The easing curves; the numbers are stored in scene data, so they never change.
enum class Ease : int {
    Unset = 0,  // The default curve (OutQuad).
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
    Flash = 32,  // Constant-speed flash; with no flashes configured (the only mode here) it is Linear.
};

// The curve a tween uses when none was set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1] (t outside is clamped). Every curve gives exactly 0 at t = 0
// and 1 at t = 1; Elastic and Back overshoot in between. Unset and unknown values use the default.
float EaseValue(Ease ease, float t);

}  // namespace engine
