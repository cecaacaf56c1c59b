#pragma once
// Internal state of a sequence, shared by its handles and the manager; game code uses SequenceRef.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenState.h"

namespace engine::detail {

// One step of a sequence.
struct SequenceItem {
    enum class Kind : std::uint8_t { Append, Join, Interval, Callback };
    Kind kind = Kind::Append;
    bool done = false;
    std::shared_ptr<TweenState> tween;  // Append and Join
    float interval = 0.0f;              // Interval
    std::function<void()> callback;     // Callback
    double start = 0.0;                 // laid out from the kinds and lengths
    double end = 0.0;
};

// A sequence: steps laid out on one timeline and driven together.
struct SequenceState {
    bool playing = false;
    bool finished = false;
    bool completed = false;
    bool layoutDirty = true;
    std::uint64_t firstPass = 0;  // first manager pass after Play
    double time = 0.0;            // seconds since it began playing
    double length = 0.0;          // end of the last step
    std::size_t firstOpen = 0;    // items before this one are all done
    std::vector<SequenceItem> items;
    std::function<void()> onComplete;
};

// Runs the sequence `dt` seconds further (steps are laid out first if needed).
void RunSequence(SequenceState& s, double dt);
// Runs every open step to its end in order, then OnComplete.
void CompleteSequence(SequenceState& s);
// Stops the sequence and every member silently.
void KillSequence(SequenceState& s);
// Sets each step's start and end from the kinds and lengths.
void LayOutSequence(SequenceState& s);

}  // namespace engine::detail
