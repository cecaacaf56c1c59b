#pragma once
// Internal state of a tween, shared by its handles and the manager; game code uses TweenRef.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace engine::detail {

struct SequenceState;

// What a tween animates.
enum class TweenKind : std::uint8_t { Position, LocalPosition, LocalScale, LocalRotation, Float };

// Slack on time comparisons, so float frame times summing to a duration reach it.
inline constexpr double kTweenTimeSlack = 1e-5;

// One tween. Values are kept as four floats: xyz for vectors, xyzw for rotations, x for floats.
struct TweenState {
    TweenKind kind = TweenKind::Float;
    Ease ease = Ease::Unset;
    bool started = false;            // start value captured (the delay is over)
    bool finished = false;           // completed or killed; never runs again
    bool completed = false;          // reached its end (also through Kill(true))
    std::uint64_t firstPass = 0;     // first manager pass that may run it
    SequenceState* owner = nullptr;  // the sequence that drives it, if any
    ObjectId target;                 // none: a float tween without a target object
    float delay = 0.0f;
    float duration = 0.0f;
    double time = 0.0;  // seconds since it began waiting, delay included
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    std::function<float()> get;
    std::function<void(float)> set;
    std::function<void()> onComplete;
    // Shared so a callback that replaces it while running does not destroy itself.
    std::shared_ptr<std::function<void()>> onUpdate;
};

// Result of running a tween to a point of its own time.
enum class TweenStep : std::uint8_t { Running, Finished, TargetLost };

// Runs `t` to `time` seconds (delay included): captures the start value when the delay is over,
// applies the eased value, runs the callbacks. A destroyed target kills it silently.
TweenStep RunTween(TweenState& t, double time);
// Jumps to the end value and runs OnComplete (silent kill when the target is gone).
void CompleteTween(TweenState& t);
// Stops without applying anything or calling back; releases the callbacks.
void KillTween(TweenState& t);

}  // namespace engine::detail
