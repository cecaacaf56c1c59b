#pragma once

#include <bitset>
#include <deque>

#include "engine/input/Key.h"

namespace engine {

// Per-frame keyboard state fed by queued press/release events. Key changes become visible
// only at BeginFrame, so every system sees the same state for the whole frame.
class Keyboard {
public:
    // Records that a key went down; applied at the next BeginFrame.
    void QueuePress(Key key);
    // Records that a key went up; applied at the next BeginFrame.
    void QueueRelease(Key key);
    // Applies queued events at the start of a frame. A key changes at most once per frame:
    // an event for a key that already changed this frame, and all events after it, wait
    // for the next frame, so a quick tap is seen as down in one frame and up in the next.
    void BeginFrame();

    // Whether the key is held during this frame.
    bool GetKey(Key key) const;
    // Whether the key went down at the start of this frame.
    bool GetKeyDown(Key key) const;
    // Whether the key went up at the start of this frame.
    bool GetKeyUp(Key key) const;

    // Forgets all held keys, this frame's changes and the queue (e.g. when focus is lost);
    // no key-up is reported for keys that were held.
    void Reset();

private:
    struct QueuedEvent {
        Key key;
        bool pressed;
    };
    using KeySet = std::bitset<KeyCount>;

    // Applies one event; returns false if it must wait for the next frame.
    bool Apply(const QueuedEvent& event);

    std::deque<QueuedEvent> queue_;
    KeySet held_;
    KeySet wentDown_;
    KeySet wentUp_;
};

}  // namespace engine
