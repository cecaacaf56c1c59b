/*
 * Feeds queued press and release events to a Keyboard and checks what it reports once BeginFrame
 * has taken them in. Each test queues events, calls BeginFrame and compares the held, down and up
 * flags of a key through ExpectState. The cases pin one central rule: a key changes at most once
 * per frame, and an event that would change it again waits in the queue together with all events
 * behind it. Queueing alone changes no reported state.
 */
#include "engine/input/Keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// What a frame should report for one key.
struct KeyState {
    bool held;
    bool down;
    bool up;
};

constexpr KeyState Idle{false, false, false};
// The frame of a press counts as held as well as down; in the frame of a release, held is already
// false.
constexpr KeyState WentDown{true, true, false};
constexpr KeyState Held{true, false, false};
constexpr KeyState WentUp{false, false, true};

// One frame of a scenario: events queued before the frame, then the expected state.
struct Frame {
    std::string queued;  // 'p' = press, 'r' = release, in order.
    KeyState expected;
};

struct Scenario {
    const char* name;
    std::vector<Frame> frames;
};

void ExpectState(const Keyboard& keyboard, Key key, KeyState expected, const std::string& where) {
    EXPECT_EQ(keyboard.GetKey(key), expected.held) << where << " GetKey";
    EXPECT_EQ(keyboard.GetKeyDown(key), expected.down) << where << " GetKeyDown";
    EXPECT_EQ(keyboard.GetKeyUp(key), expected.up) << where << " GetKeyUp";
}

// Traces the queue for one key. With "pr", the press is applied in frame 0 and the release stays
// queued, so frame 1 reports WentUp although nothing new was queued. Events that change nothing,
// such as a press while held, use up no frame: "ppp" is followed by Held at once.
TEST(KeyboardTest, SingleKeyAcrossFrames) {
    const Scenario scenarios[] = {
        {"press, hold, release", {{"p", WentDown}, {"", Held}, {"", Held}, {"r", WentUp}, {"", Idle}}},
        {"nothing queued", {{"", Idle}, {"", Idle}}},
        {"tap within one frame", {{"pr", WentDown}, {"", WentUp}, {"", Idle}}},
        {"tap twice within one frame", {{"prpr", WentDown}, {"", WentUp}, {"", WentDown}, {"", WentUp}, {"", Idle}}},
        {"key repeat while held is ignored", {{"p", WentDown}, {"p", Held}, {"pp", Held}, {"r", WentUp}}},
        {"repeat queued with first press", {{"ppp", WentDown}, {"", Held}, {"r", WentUp}}},
        {"release without press is ignored", {{"r", Idle}, {"p", WentDown}}},
        {"release then re-press while held", {{"p", WentDown}, {"rp", WentUp}, {"", WentDown}, {"", Held}}},
        {"queue waits while frames pass", {{"pr", WentDown}, {"p", WentUp}, {"", WentDown}}},
    };
    for (const Scenario& scenario : scenarios) {
        // A fresh keyboard per scenario, so keys or events left over from one row cannot reach the
        // next.
        Keyboard keyboard;
        for (std::size_t i = 0; i < scenario.frames.size(); ++i) {
            for (char event : scenario.frames[i].queued) {
                event == 'p' ? keyboard.QueuePress(Key::Space) : keyboard.QueueRelease(Key::Space);
            }
            keyboard.BeginFrame();
            ExpectState(keyboard, Key::Space, scenario.frames[i].expected,
                        std::string(scenario.name) + ", frame " + std::to_string(i));
        }
    }
}

TEST(KeyboardTest, NothingChangesBeforeBeginFrame) {
    Keyboard keyboard;
    keyboard.QueuePress(Key::A);
    ExpectState(keyboard, Key::A, Idle, "before frame");
    keyboard.BeginFrame();
    ExpectState(keyboard, Key::A, WentDown, "frame 1");
    keyboard.QueueRelease(Key::A);
    ExpectState(keyboard, Key::A, WentDown, "frame 1 after queueing release");
}

// Frame 2 queues A press, A release, B press, S release. The A release would be A's second change,
// so the queue stops there: B stays idle and S stays held, although neither has changed in that
// frame. Frame 3 then applies the three waiting events together, since they touch different keys.
TEST(KeyboardTest, KeysAreIndependentAndOrderIsKept) {
    Keyboard keyboard;
    keyboard.QueuePress(Key::LeftControl);
    keyboard.QueuePress(Key::S);
    keyboard.BeginFrame();
    ExpectState(keyboard, Key::LeftControl, WentDown, "frame 1 ctrl");
    ExpectState(keyboard, Key::S, WentDown, "frame 1 s");
    ExpectState(keyboard, Key::A, Idle, "frame 1 a");

    // A tap of A followed by a tap of B: nothing may be lost and B must not overtake A.
    keyboard.QueuePress(Key::A);
    keyboard.QueueRelease(Key::A);
    keyboard.QueuePress(Key::B);
    keyboard.QueueRelease(Key::S);
    keyboard.BeginFrame();
    ExpectState(keyboard, Key::A, WentDown, "frame 2 a");
    ExpectState(keyboard, Key::B, Idle, "frame 2 b");
    ExpectState(keyboard, Key::S, Held, "frame 2 s");
    ExpectState(keyboard, Key::LeftControl, Held, "frame 2 ctrl");

    keyboard.BeginFrame();
    ExpectState(keyboard, Key::A, WentUp, "frame 3 a");
    ExpectState(keyboard, Key::B, WentDown, "frame 3 b");
    ExpectState(keyboard, Key::S, WentUp, "frame 3 s");
}

// Covers both places a key can be: W is already applied and held, D is still queued. After Reset,
// W reads as idle rather than released, so no up edge is reported.
TEST(KeyboardTest, ResetDropsHeldKeysAndQueue) {
    Keyboard keyboard;
    keyboard.QueuePress(Key::W);
    keyboard.BeginFrame();
    keyboard.QueuePress(Key::D);
    keyboard.Reset();
    ExpectState(keyboard, Key::W, Idle, "after reset");
    // A press of D that had survived in the queue would show up in this frame.
    keyboard.BeginFrame();
    ExpectState(keyboard, Key::D, Idle, "queued press dropped");
    keyboard.QueuePress(Key::W);
    keyboard.BeginFrame();
    ExpectState(keyboard, Key::W, WentDown, "pressed again after reset");
}

// Invalid keys are tried both when queueing and when asking, since either path could use the value
// as an index.
TEST(KeyboardTest, NoneAndOutOfRangeKeysAreIgnored) {
    Keyboard keyboard;
    const Key bogus = static_cast<Key>(KeyCount + 3);
    keyboard.QueuePress(Key::None);
    keyboard.QueuePress(bogus);
    keyboard.BeginFrame();
    EXPECT_FALSE(keyboard.GetKey(Key::None));
    EXPECT_FALSE(keyboard.GetKeyDown(bogus));
}

}  // namespace
}  // namespace engine
