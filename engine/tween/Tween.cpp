/*
 * Builds tweens and the handle through which game code steers them. A Do function fills a
 * TweenState with kind, target id, duration and end value, then Start registers it with the
 * current engine's TweenManager and returns a TweenRef to the same state. Handle and manager share
 * that state, so a setter just writes fields that RunTween reads at a later step.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/loop/Engine.h"
#include "engine/scene/Transform.h"
#include "engine/tween/SequenceState.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenState.h"

namespace engine {

namespace {

using detail::TweenKind;
using detail::TweenState;

// Negative and NaN times become zero.
float NonNegative(float seconds) { return seconds > 0.0f ? seconds : 0.0f; }

std::shared_ptr<TweenState> NewTween(TweenKind kind, const Object* target, float duration) {
    auto state = std::make_shared<TweenState>();
    state->kind = kind;
    // The id is kept instead of the pointer, so a destroyed target can be noticed later. A null
    // target leaves the default id.
    state->target = target ? target->Id() : ObjectId{};
    state->duration = NonNegative(duration);
    return state;
}

TweenRef Start(std::shared_ptr<TweenState> state) {
    // Passes a copy, so manager and handle both own the state. Add also sets the first pass that
    // may run it, which leaves time to chain setters.
    Engine::Current().tweens().Add(state);
    return TweenRef(std::move(state));
}

TweenRef VectorTween(TweenKind kind, Transform& transform, Vector3 to, float duration) {
    auto state = NewTween(kind, &transform, duration);
    state->to[0] = to.x;
    state->to[1] = to.y;
    state->to[2] = to.z;
    return Start(std::move(state));
}

}  // namespace

TweenRef& TweenRef::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

TweenRef& TweenRef::SetDelay(float seconds) {
    if (!state_) return *this;
    state_->delay = NonNegative(seconds);
    // The delay is part of the time a member takes, so the owning sequence must lay out its items
    // again.
    if (state_->owner) state_->owner->layoutDirty = true;
    return *this;
}

TweenRef& TweenRef::OnComplete(std::function<void()> callback) {
    // An ended tween takes no new callback: it would not run, and one that captures this handle
    // could keep the state alive in a cycle.
    if (state_ && !state_->finished) state_->onComplete = std::move(callback);
    return *this;
}

TweenRef& TweenRef::OnUpdate(std::function<void()> callback) {
    if (state_ && !state_->finished)
        state_->onUpdate = callback ? std::make_shared<std::function<void()>>(std::move(callback)) : nullptr;
    return *this;
}

void TweenRef::Kill(bool complete) {
    if (!state_ || state_->finished) return;
    const std::shared_ptr<TweenState> keep = state_;  // a callback may reassign this handle
    if (complete)
        detail::CompleteTween(*keep);
    else
        detail::KillTween(*keep);
}

bool TweenRef::IsActive() const { return state_ && !state_->finished; }

bool TweenRef::IsComplete() const { return state_ && state_->completed; }

float TweenRef::Elapsed() const {
    if (!state_) return 0.0f;
    // The stored time includes the delay. With delay 1 and duration 2, time 0.4 gives 0, 2.5 gives
    // 1.5 and 5 gives 2.
    const double played = state_->time - state_->delay;
    return static_cast<float>(std::clamp(played, 0.0, static_cast<double>(state_->duration)));
}

float TweenRef::Duration() const { return state_ ? state_->duration : 0.0f; }

TweenRef DoMove(Transform& transform, Vector3 to, float duration) {
    return VectorTween(TweenKind::Position, transform, to, duration);
}

TweenRef DoLocalMove(Transform& transform, Vector3 to, float duration) {
    return VectorTween(TweenKind::LocalPosition, transform, to, duration);
}

TweenRef DoScale(Transform& transform, Vector3 to, float duration) {
    return VectorTween(TweenKind::LocalScale, transform, to, duration);
}

TweenRef DoScale(Transform& transform, float uniform, float duration) {
    return VectorTween(TweenKind::LocalScale, transform, {uniform, uniform, uniform}, duration);
}

TweenRef DoLocalRotate(Transform& transform, Quaternion to, float duration) {
    auto state = NewTween(TweenKind::LocalRotation, &transform, duration);
    // Works on the by-value copy. The last step writes this quaternion as it stands, so it has to
    // be unit length here.
    to.Normalize();
    state->to[0] = to.x;
    state->to[1] = to.y;
    state->to[2] = to.z;
    state->to[3] = to.w;
    return Start(std::move(state));
}

TweenRef DoFloat(Object* target, std::function<float()> get, std::function<void(float)> set, float to, float duration) {
    auto state = NewTween(TweenKind::Float, target, duration);
    state->get = std::move(get);
    state->set = std::move(set);
    state->to[0] = to;
    return Start(std::move(state));
}

// A null target kills nothing and returns 0, so float tweens made without a target object cannot
// be ended this way.
std::size_t KillTweensOf(const Object* target) { return Engine::Current().tweens().KillTweensOf(target); }

}  // namespace engine
