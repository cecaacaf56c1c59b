// Callbacks that change the tween set while a pass runs: making tweens (they start at the
// next pass), killing or completing the running tween or others, dropping the last handle.
#include <memory>

#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::Vector3;
using tweentest::TweenTest;

// The scale ends in frame 1 and its callback makes the move during that pass. The move must stay
// still until frame 2, then advance by one normal frame to x = 1, with no catching up.
TEST_F(TweenTest, TweenMadeInACallbackStartsAtTheNextPass) {
    engine::Transform& t = Make("Chain");
    engine::TweenRef second;
    engine::DoScale(t, 2.0f, 0.1f).OnComplete([&] {
        second = engine::DoLocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_TRUE(second.IsActive());
    EXPECT_EQ(t.localPosition(), Vector3(0, 0, 0));
    Frames(1);
    EXPECT_NEAR(t.localPosition().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, RunningTweenKillsItselfFromOnUpdate) {
    struct Case {
        bool complete;
        int expectedCompletions;
        float expectedX;
    };
    // The third update comes at 0.3 s, so a plain kill leaves x at 3 and a completing one jumps to
    // 10.
    for (const Case c : {Case{false, 0, 3.0f}, Case{true, 1, 10.0f}}) {
        engine::Transform& t = Make("Self");
        int updates = 0;
        int completions = 0;
        engine::TweenRef tween = engine::DoLocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
        // The callback holds its own copy of the handle and of the case. It is mutable because
        // Kill is called on that copy.
        tween.OnComplete([&] { ++completions; }).OnUpdate([&, tween, c]() mutable {
            if (++updates == 3) tween.Kill(c.complete);
        });
        Frames(10);
        // The jump to the end made by Kill(true) must not raise another OnUpdate.
        EXPECT_EQ(updates, 3);
        EXPECT_EQ(completions, c.expectedCompletions);
        EXPECT_NEAR(t.localPosition().x, c.expectedX, 1e-4f);
    }
}

TEST_F(TweenTest, CallbackKillsATweenLaterInThePass) {
    engine::Transform& a = Make("A");
    engine::Transform& b = Make("B");
    // This tween is made before the victim and so runs first in the pass. With the order reversed,
    // b would already have been scaled once when the kill arrives.
    engine::DoScale(a, 2.0f, 0.1f).OnComplete([&] { engine::KillTweensOf(&b); });
    engine::TweenRef victim = engine::DoScale(b, 2.0f, 1.0f);
    Frames(3);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(b.localScale(), Vector3(1, 1, 1)) << "killed before its turn in the same pass";
}

TEST_F(TweenTest, CallbackReplacesItsOwnHandleAndCallbacks) {
    engine::Transform& t = Make("Loop");
    int rounds = 0;
    // Shared, because both callbacks below need to reach the handle and replace what it refers to.
    auto ref = std::make_shared<engine::TweenRef>();
    // Round 1 starts a tween to 2, round 2 one back to 1, and round 3 makes none. Each lasts one
    // frame, so three of the five frames below are used.
    std::function<void()> bounce = [&, ref] {
        ++rounds;
        if (rounds < 3) {
            // The running tween's only handle is replaced while its callback runs.
            *ref = engine::DoScale(t, rounds % 2 ? 2.0f : 1.0f, 0.1f).OnComplete(bounce);
        }
    };
    *ref = engine::DoScale(t, 2.0f, 0.1f).OnComplete(bounce);
    // The callback clears itself while it is running, so the tween has to keep the function alive
    // until the call returns.
    ref->OnUpdate([ref] { ref->OnUpdate(nullptr); });
    Frames(5);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(engine_.tweens().ActiveTweenCount(), 0u);
}

TEST_F(TweenTest, CallbackDestroysTheTargetOfItsSequence) {
    engine::Transform& t = Make("Bill");
    engine::SequenceRef seq = engine::MakeSequence();
    // The callback sits between two steps on the same object, so the sequence loses its target in
    // the middle of a pass. It must stop there, without starting the scale or reporting
    // completion.
    seq.Append(engine::DoLocalMove(t, {1, 0, 0}, 0.1f))
        .AppendCallback([&] { engine::DestroyImmediate(&t.gameObject()); })
        .Append(engine::DoScale(t, 0.0f, 0.1f))
        .OnComplete(Note("sequence"))
        .Play();
    Frames(5);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(trace_.empty());
}

TEST_F(TweenTest, CallbackAppendsToThePlayingSequence) {
    engine::Transform& t = Make("Grow");
    engine::SequenceRef seq = engine::MakeSequence();
    // The callback is the last entry when it runs, so the sequence would complete in that same
    // frame. The new step must be seen before the end is decided, which moves completion to frame
    // 2.
    seq.Append(engine::DoScale(t, 2.0f, 0.1f))
        .AppendCallback([&] { seq.Append(engine::DoScale(t, 3.0f, 0.1f)); })
        .OnComplete(Note("sequence"))
        .Play();
    Frames(1);
    EXPECT_TRUE(trace_.empty()) << "the appended step keeps the sequence going";
    Frames(1);
    EXPECT_EQ(t.localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(trace_, std::vector<std::string>{"sequence"});
}

}  // namespace
