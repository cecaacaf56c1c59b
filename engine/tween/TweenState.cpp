/*
 * Advances a single tween: waits out the delay, captures the start value, applies the eased value
 * and runs the callbacks. TweenManager calls RunTween with an absolute time, and TweenRef::Kill
 * reaches CompleteTween or KillTween. The target is resolved from its id on each run or
 * completion, before anything touches it. Ending a tween just sets flags and drops callbacks; the
 * manager removes the state after its pass.
 */
#include "engine/tween/TweenState.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

namespace {

Vector3 AsVector(const float* v) { return {v[0], v[1], v[2]}; }
Quaternion AsRotation(const float* v) { return {v[0], v[1], v[2], v[3]}; }

void Store(float* out, const Vector3& v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

void Store(float* out, const Quaternion& q) {
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}

// Unchecked cast: it holds because the transform kinds are created from a Transform reference.
// Float tweens, whose target may be another object or null, must not come here.
Transform& AsTransform(Object* target) { return *static_cast<Transform*>(target); }

void Capture(TweenState& t, Object* target) {
    switch (t.kind) {
        case TweenKind::Position: Store(t.from, AsTransform(target).position()); break;
        case TweenKind::LocalPosition: Store(t.from, AsTransform(target).localPosition()); break;
        case TweenKind::LocalScale: Store(t.from, AsTransform(target).localScale()); break;
        case TweenKind::LocalRotation: Store(t.from, AsTransform(target).localRotation()); break;
        case TweenKind::Float: t.from[0] = t.get ? t.get() : 0.0f; break;
    }
}

// `atEnd` writes the end value itself, so no curve's rounding can leave it a hair off.
void Apply(TweenState& t, Object* target, float eased, bool atEnd) {
    // Computed for all kinds but used by the three vector ones. Interpolation is unclamped, so an
    // eased value above 1 goes past the end: from 2 to 10, 1.25 gives 12.
    const Vector3 vector = atEnd ? AsVector(t.to) : Vector3::LerpUnclamped(AsVector(t.from), AsVector(t.to), eased);
    switch (t.kind) {
        case TweenKind::Position: AsTransform(target).SetPosition(vector); break;
        case TweenKind::LocalPosition: AsTransform(target).SetLocalPosition(vector); break;
        case TweenKind::LocalScale: AsTransform(target).SetLocalScale(vector); break;
        case TweenKind::LocalRotation:
            AsTransform(target).SetLocalRotation(
                atEnd ? AsRotation(t.to) : Quaternion::SlerpUnclamped(AsRotation(t.from), AsRotation(t.to), eased));
            break;
        case TweenKind::Float:
            if (t.set) t.set(atEnd ? t.to[0] : t.from[0] + (t.to[0] - t.from[0]) * eased);
            break;
    }
}

// The target, or nullptr when it was destroyed; `lost` tells the two nullptr cases apart.
Object* ResolveTarget(const TweenState& t, bool& lost) {
    Object* target = ObjectRegistry::Resolve(t.target);
    lost = !target && !t.target.IsNone();
    return target;
}

// The flags are set before the callback runs, so inside it the handle already reads as complete
// and a further Kill does nothing.
void FinishCompleted(TweenState& t) {
    t.finished = true;
    t.completed = true;
    t.onUpdate.reset();
    // Moved out first: the callback may set a new OnComplete or drop the last handle.
    std::function<void()> callback = std::move(t.onComplete);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    t.onComplete = nullptr;
    if (callback) callback();
}

}  // namespace

TweenStep RunTween(TweenState& t, double time) {
    bool lost = false;
    Object* target = ResolveTarget(t, lost);
    if (lost) {
        KillTween(t);
        return TweenStep::TargetLost;
    }
    t.time = time;
    const double run = time - t.delay;
    if (!t.started) {
        if (run < -kTweenTimeSlack) return TweenStep::Running;
        Capture(t, target);
        t.started = true;
    }
    // With delay 0.5 and duration 2, time 1 gives run 0.5 and a fraction of 0.25. A zero duration
    // is at its end as soon as the delay is over, so the division below is not reached.
    const bool atEnd = run >= t.duration - kTweenTimeSlack;
    Apply(t, target, atEnd ? 1.0f : EaseValue(t.ease, static_cast<float>(run / t.duration)), atEnd);
    if (t.onUpdate) {
        // This copy keeps the function alive if the callback replaces OnUpdate or kills the tween.
        const std::shared_ptr<std::function<void()>> callback = t.onUpdate;
        (*callback)();
        // The callback may have ended the tween. Going on would mark a killed tween as completed.
        if (t.finished) return TweenStep::Finished;
    }
    if (!atEnd) return TweenStep::Running;
    FinishCompleted(t);
    return TweenStep::Finished;
}

void CompleteTween(TweenState& t) {
    if (t.finished) return;
    bool lost = false;
    Object* target = ResolveTarget(t, lost);
    if (lost) {
        KillTween(t);
        return;
    }
    // No start value is captured, since the end value alone is written. This also skips any delay
    // still left, and OnUpdate is not called.
    t.started = true;
    t.time = static_cast<double>(t.delay) + t.duration;
    Apply(t, target, 1.0f, true);
    FinishCompleted(t);
}

// Leaves completed as it was, so a killed tween does not read as complete. The getter and setter
// stay until the manager releases them.
void KillTween(TweenState& t) {
    t.finished = true;
    t.onUpdate.reset();
    t.onComplete = nullptr;
}

}  // namespace engine::detail
