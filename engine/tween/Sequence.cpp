/*
 * Implements the handle through which game code builds and controls a sequence. The adding calls
 * only append items to the shared state and mark its layout stale; start times are worked out
 * later, when the sequence runs. Play stamps the pass from which it may run, and Kill hands over
 * to the functions that complete or stop it. Calls that change a sequence do nothing once it has
 * ended.
 */
#include "engine/tween/Sequence.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/tween/SequenceState.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenState.h"

namespace engine {

namespace {

using detail::SequenceItem;

// Growing the vector can move the items, so code that runs callbacks must not hold a reference to
// an item across them.
void Push(detail::SequenceState& s, SequenceItem item) {
    s.items.push_back(std::move(item));
    s.layoutDirty = true;
}

}  // namespace

SequenceRef& SequenceRef::Add(TweenRef tween, bool join) {
    if (!state_ || state_->finished || !tween.state_) return *this;
    detail::TweenState& t = *tween.state_;
    // Owner is set on the first add and not cleared here, so adding the same tween twice is
    // refused the second time.
    if (t.finished || t.owner) {
        Log::Warning(t.finished ? "tween: an ended tween cannot join a sequence"
                                : "tween: the tween is already in a sequence");
        return *this;
    }
    // The sequence takes over, also from a tween that already ran on its own.
    t.owner = state_.get();
    // Drops the progress the tween made on its own; values it already wrote to its target stay as
    // they are.
    t.started = false;
    t.time = 0.0;
    SequenceItem item;
    item.kind = join ? SequenceItem::Kind::Join : SequenceItem::Kind::Append;
    item.tween = tween.state_;
    Push(*state_, std::move(item));
    return *this;
}

SequenceRef& SequenceRef::Append(TweenRef tween) { return Add(std::move(tween), false); }

SequenceRef& SequenceRef::Join(TweenRef tween) { return Add(std::move(tween), true); }

SequenceRef& SequenceRef::AppendInterval(float seconds) {
    if (!state_ || state_->finished) return *this;
    SequenceItem item;
    item.kind = SequenceItem::Kind::Interval;
    item.interval = seconds > 0.0f ? seconds : 0.0f;  // negative and NaN waits become zero
    Push(*state_, std::move(item));
    return *this;
}

SequenceRef& SequenceRef::AppendCallback(std::function<void()> callback) {
    if (!state_ || state_->finished) return *this;
    SequenceItem item;
    item.kind = SequenceItem::Kind::Callback;
    item.callback = std::move(callback);
    Push(*state_, std::move(item));
    return *this;
}

SequenceRef& SequenceRef::OnComplete(std::function<void()> callback) {
    if (state_ && !state_->finished) state_->onComplete = std::move(callback);
    return *this;
}

SequenceRef& SequenceRef::Play() {
    // A second Play returns before firstPass is stamped again, so it cannot push the start back.
    if (!state_ || state_->finished || state_->playing) return *this;
    state_->playing = true;
    state_->firstPass = Engine::Current().tweens().NextPass();
    return *this;
}

void SequenceRef::Kill(bool complete) {
    if (!state_ || state_->finished) return;
    const std::shared_ptr<detail::SequenceState> keep = state_;  // a callback may reassign this handle
    if (complete)
        detail::CompleteSequence(*keep);
    else
        detail::KillSequence(*keep);
}

bool SequenceRef::IsActive() const { return state_ && !state_->finished; }

bool SequenceRef::IsPlaying() const { return state_ && state_->playing && !state_->finished; }

// Stays false after a plain Kill, which ends the sequence without setting completed.
bool SequenceRef::IsComplete() const { return state_ && state_->completed; }

SequenceRef MakeSequence() {
    auto state = std::make_shared<detail::SequenceState>();
    // The manager has to get the state before the move below empties this pointer.
    Engine::Current().tweens().Add(state);
    return SequenceRef(std::move(state));
}

}  // namespace engine
