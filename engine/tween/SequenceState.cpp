/*
 * Lays out a sequence's steps and drives them from one clock. LayOutSequence gives each step a
 * start and end, and RunSequence advances the time and passes each due step its time since that
 * start, so time left over from one step reaches the next. Callbacks can append steps or end the
 * sequence in the middle of a run, so the loops index afresh, lay out again when needed and check
 * finished after each step.
 */
#include "engine/tween/SequenceState.h"

#include <algorithm>

namespace engine::detail {

namespace {

using Kind = SequenceItem::Kind;

double Span(const SequenceItem& item) {
    switch (item.kind) {
        case Kind::Append:
        case Kind::Join: return static_cast<double>(item.tween->delay) + item.tween->duration;
        case Kind::Interval: return item.interval;
        case Kind::Callback: return 0.0;
    }
    return 0.0;
}

// The flags are set and the callback is moved out before it runs, so it sees a completed sequence,
// and a Kill from inside it does nothing.
void Finish(SequenceState& s) {
    s.finished = true;
    s.completed = true;
    s.playing = false;
    std::function<void()> callback = std::move(s.onComplete);
    s.onComplete = nullptr;
    if (callback) callback();
}

// Runs step `i` to the sequence's time; false when the sequence ended inside it.
bool RunItem(SequenceState& s, std::size_t i) {
    SequenceItem& item = s.items[i];
    // A step not yet due does not end the scan, because a later one may start earlier: after a 2 s
    // Append and a callback at 2, a Join starts at 0.
    if (item.done || s.time < item.start - kTweenTimeSlack) return true;
    const double local = s.time - item.start;
    switch (item.kind) {
        case Kind::Callback: {
            // Marked before the call, so a Kill(true) inside the callback does not run it again.
            item.done = true;
            // Moved out: the callback may append steps, which can move the item list.
            std::function<void()> callback = std::move(item.callback);
            item.callback = nullptr;
            if (callback) callback();
            return !s.finished;
        }
        case Kind::Interval:
            if (local >= item.interval - kTweenTimeSlack) item.done = true;
            return true;
        case Kind::Append:
        case Kind::Join: {
            const std::shared_ptr<TweenState> tween = item.tween;
            if (!tween->finished && RunTween(*tween, local) == TweenStep::TargetLost) {
                // The rest of the sequence would animate or call back around a destroyed object.
                KillSequence(s);
                return false;
            }
            if (s.finished) return false;
            // Looked up by index again, since running the tween may have led to an append that
            // moved the items and left `item` dangling.
            if (tween->finished) s.items[i].done = true;
            return true;
        }
    }
    return true;
}

}  // namespace

// For a 2 s Append, a 3 s Join and another Append, the starts are 0, 0 and 3. A callback leaves
// lastStart alone, so a Join after it still pairs with the step before it.
void LayOutSequence(SequenceState& s) {
    double end = 0.0;        // end of everything so far: where the next Append starts
    double lastStart = 0.0;  // start of the last appended step: where a Join starts
    for (SequenceItem& item : s.items) {
        switch (item.kind) {
            case Kind::Append:
            case Kind::Interval:
                item.start = end;
                lastStart = end;
                break;
            case Kind::Join: item.start = lastStart; break;
            case Kind::Callback: item.start = end; break;
        }
        item.end = item.start + Span(item);
        end = std::max(end, item.end);
    }
    s.length = end;
    s.layoutDirty = false;
}

void RunSequence(SequenceState& s, double dt) {
    if (s.finished) return;
    s.time += dt;
    // The size is read on each turn, so steps appended by a callback are laid out and run in this
    // same pass.
    for (std::size_t i = s.firstOpen; i < s.items.size(); ++i) {
        if (s.layoutDirty) LayOutSequence(s);
        if (!RunItem(s, i)) return;
    }
    // An empty sequence never enters the loop and gets its length of 0 here, then finishes at
    // once.
    if (s.layoutDirty) LayOutSequence(s);
    while (s.firstOpen < s.items.size() && s.items[s.firstOpen].done) ++s.firstOpen;
    // Both tests count: a member tween that ended early is done before its slot is over, and the
    // sequence still waits out its full length.
    if (s.firstOpen == s.items.size() && s.time >= s.length - kTweenTimeSlack) Finish(s);
}

void CompleteSequence(SequenceState& s) {
    if (s.finished) return;
    for (std::size_t i = s.firstOpen; i < s.items.size(); ++i) {
        SequenceItem& item = s.items[i];
        if (item.done) continue;
        // Set first, so a nested Kill(true) skips this step and finishes the rest; the finished
        // check below then stops this outer loop.
        item.done = true;
        if (item.kind == Kind::Callback) {
            std::function<void()> callback = std::move(item.callback);
            item.callback = nullptr;
            if (callback) callback();
        } else if (item.tween) {
            const std::shared_ptr<TweenState> tween = item.tween;
            CompleteTween(*tween);
        }
        if (s.finished) return;
    }
    if (s.layoutDirty) LayOutSequence(s);
    s.firstOpen = s.items.size();
    s.time = std::max(s.time, s.length);
    Finish(s);
}

// Leaves completed false. A callback that is running right now was moved out of its item, so
// clearing the items does not destroy it.
void KillSequence(SequenceState& s) {
    s.finished = true;
    s.playing = false;
    s.onComplete = nullptr;
    for (SequenceItem& item : s.items) {
        item.callback = nullptr;
        if (item.tween && !item.tween->finished) KillTween(*item.tween);
    }
}

}  // namespace engine::detail
