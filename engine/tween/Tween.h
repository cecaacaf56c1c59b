#pragma once
// Tweens: a value animated from where it is when the tween starts to an end value over a time.
//
// A tween starts at the first tween pass after it was made (no Play needed), waits out its
// delay, then captures its start value and runs on game time; it ends with OnComplete. Its
// target (the Transform, or the object given to DoFloat) is held weakly: when the target is
// destroyed the tween is killed silently. A zero-length tween completes at its first pass.

#include <cstddef>
#include <functional>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;
class Transform;
class SequenceRef;

namespace detail {
struct TweenState;
}

// A handle to a tween; cheap to copy and safe to keep after the tween ended (then inactive).
// Every call on an empty handle does nothing.
class TweenRef {
public:
    TweenRef() = default;
    // Wraps a tween's state (used by the Do functions).
    explicit TweenRef(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    // Sets the curve (Unset: the default curve).
    TweenRef& SetEase(Ease ease);
    // Sets a wait in seconds before the tween starts; the start value is captured after it.
    TweenRef& SetDelay(float seconds);
    // Sets the callback run once when the tween reaches its end (not when killed).
    TweenRef& OnComplete(std::function<void()> callback);
    // Sets the callback run after each step that applies a value.
    TweenRef& OnUpdate(std::function<void()> callback);
    // Stops the tween; with `complete` it first jumps to the end value and runs OnComplete.
    void Kill(bool complete = false);

    // True until the tween completed or was killed.
    bool IsActive() const;
    // True once the tween reached its end value (also through Kill(true)).
    bool IsComplete() const;
    // Seconds played, delay not counted, in [0, Duration()].
    float Elapsed() const;
    // Length in seconds, delay not counted.
    float Duration() const;

private:
    friend class SequenceRef;
    std::shared_ptr<detail::TweenState> state_;
};

// Moves the transform's world position to `to`.
TweenRef DoMove(Transform& transform, Vector3 to, float duration);
// Moves the transform's local position to `to`.
TweenRef DoLocalMove(Transform& transform, Vector3 to, float duration);
// Scales the transform's local scale to `to`.
TweenRef DoScale(Transform& transform, Vector3 to, float duration);
// Scales the transform's local scale to (uniform, uniform, uniform).
TweenRef DoScale(Transform& transform, float uniform, float duration);
// Turns the transform's local rotation to `to` (spherically, the short way round).
TweenRef DoLocalRotate(Transform& transform, Quaternion to, float duration);
// Animates a float through `get` (read once, at the start) and `set`. `target` is the object
// the value belongs to: its destruction kills the tween; nullptr means no such object.
TweenRef DoFloat(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float duration);

// Kills every tween animating `target`, sequence members included, without completing them;
// returns how many it killed. A sequence that loses members runs on with the rest.
std::size_t KillTweensOf(const Object* target);

}  // namespace engine
