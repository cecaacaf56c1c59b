#pragma once
// Easing curves: how a tween's progress in time maps to progress in value.

#include <array>

#include "engine/assets/EnumNames.h"

namespace engine {

// The easing curves; older scene data stores the numbers, so they never change.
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

// The names files use ("OutBack").
constexpr auto EnumNames(Ease) {
    return std::array{EnumName{"Unset", Ease::Unset},
                      EnumName{"Linear", Ease::Linear},
                      EnumName{"InSine", Ease::InSine},
                      EnumName{"OutSine", Ease::OutSine},
                      EnumName{"InOutSine", Ease::InOutSine},
                      EnumName{"InQuad", Ease::InQuad},
                      EnumName{"OutQuad", Ease::OutQuad},
                      EnumName{"InOutQuad", Ease::InOutQuad},
                      EnumName{"InCubic", Ease::InCubic},
                      EnumName{"OutCubic", Ease::OutCubic},
                      EnumName{"InOutCubic", Ease::InOutCubic},
                      EnumName{"InQuart", Ease::InQuart},
                      EnumName{"OutQuart", Ease::OutQuart},
                      EnumName{"InOutQuart", Ease::InOutQuart},
                      EnumName{"InQuint", Ease::InQuint},
                      EnumName{"OutQuint", Ease::OutQuint},
                      EnumName{"InOutQuint", Ease::InOutQuint},
                      EnumName{"InExpo", Ease::InExpo},
                      EnumName{"OutExpo", Ease::OutExpo},
                      EnumName{"InOutExpo", Ease::InOutExpo},
                      EnumName{"InCirc", Ease::InCirc},
                      EnumName{"OutCirc", Ease::OutCirc},
                      EnumName{"InOutCirc", Ease::InOutCirc},
                      EnumName{"InElastic", Ease::InElastic},
                      EnumName{"OutElastic", Ease::OutElastic},
                      EnumName{"InOutElastic", Ease::InOutElastic},
                      EnumName{"InBack", Ease::InBack},
                      EnumName{"OutBack", Ease::OutBack},
                      EnumName{"InOutBack", Ease::InOutBack},
                      EnumName{"InBounce", Ease::InBounce},
                      EnumName{"OutBounce", Ease::OutBounce},
                      EnumName{"InOutBounce", Ease::InOutBounce},
                      EnumName{"Flash", Ease::Flash}};
}

// The curve a tween uses when none was set.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in [0, 1] (t outside is clamped). Every curve gives exactly 0 at t = 0
// and 1 at t = 1; Elastic and Back overshoot in between. Unset and unknown values use the default.
float EaseValue(Ease ease, float t);

}  // namespace engine
