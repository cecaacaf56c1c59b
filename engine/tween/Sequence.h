#pragma once
// Sequences: tweens, waits and callbacks laid out on one timeline and played together.
//
// Append puts a step after everything before it; Join runs a tween together with the last
// appended step. A tween put into a sequence is driven by it alone and captures its start
// value when its turn begins. A sequence starts at the first tween pass after Play. When a
// step ends mid-frame the next step gets the rest of that frame, so the total length is
// exact; zero-length steps all complete in the same pass. When a member's target is destroyed
// the whole sequence is killed silently (no further steps or callbacks).

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
struct SequenceState;
}

// A handle to a sequence; cheap to copy and safe to keep after it ended (then inactive).
// Every call on an empty handle does nothing.
class SequenceRef {
public:
    SequenceRef() = default;
    // Wraps a sequence's state (used by MakeSequence).
    explicit SequenceRef(std::shared_ptr<detail::SequenceState> state) : state_(std::move(state)) {}

    // Adds a tween after everything added so far (ignored, with a warning, for an ended tween
    // or one already in a sequence).
    SequenceRef& Append(TweenRef tween);
    // Adds a tween that starts together with the last appended step.
    SequenceRef& Join(TweenRef tween);
    // Adds a wait of `seconds` after everything added so far.
    SequenceRef& AppendInterval(float seconds);
    // Adds a call at the end of everything added so far.
    SequenceRef& AppendCallback(std::function<void()> callback);
    // Sets the callback run once when the last step is over (not when killed).
    SequenceRef& OnComplete(std::function<void()> callback);
    // Starts playing at the next tween pass; does nothing when playing or ended.
    SequenceRef& Play();
    // Stops the sequence; with `complete` every open step first jumps to its end, in order.
    void Kill(bool complete = false);

    // True until the sequence completed or was killed (also before Play).
    bool IsActive() const;
    // True once Play was called and until the sequence ended.
    bool IsPlaying() const;
    // True once every step is over (also through Kill(true)).
    bool IsComplete() const;

private:
    SequenceRef& Add(TweenRef tween, bool join);
    std::shared_ptr<detail::SequenceState> state_;
};

// Makes an empty sequence, owned by the live engine's tween manager until it ends.
SequenceRef MakeSequence();

}  // namespace engine
