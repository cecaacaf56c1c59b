// Single tweens: values over frames, when the start value is taken, delays, completion,
// killing (with and without completing), targets that go away, and zero-length tweens.
#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::Vector3;
using tweentest::TweenTest;

TEST_F(TweenTest, ValueOverFramesFollowsTheCurve) {
    struct Case {
        Ease ease;
        float expected[10];  // x after each 0.1 s frame of a 1 s move from 0 to 10
    };
    // OutQuad gives 10 * (1 - (1 - t)^2): after the first frame 10 * (1 - 0.81) = 1.9, and at half
    // time 7.5. Unset has the same row because it falls back to that curve.
    const Case cases[] = {
        {Ease::Linear, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {Ease::OutQuad, {1.9f, 3.6f, 5.1f, 6.4f, 7.5f, 8.4f, 9.1f, 9.6f, 9.9f, 10}},
        {Ease::Unset, {1.9f, 3.6f, 5.1f, 6.4f, 7.5f, 8.4f, 9.1f, 9.6f, 9.9f, 10}},
    };
    for (const Case& c : cases) {
        engine::Transform& t = Make("Mover");
        engine::TweenRef tween = engine::DoLocalMove(t, {10, 0, 0}, 1.0f).SetEase(c.ease);
        for (int frame = 0; frame < 10; ++frame) {
            // Checked before the frame is run, so the tween has to be active up to the start of
            // the tenth frame and ended after it.
            EXPECT_TRUE(tween.IsActive()) << "ease " << static_cast<int>(c.ease) << " frame " << frame;
            Frames(1);
            EXPECT_NEAR(t.localPosition().x, c.expected[frame], 1e-4f)
                << "ease " << static_cast<int>(c.ease) << " frame " << frame;
        }
        EXPECT_EQ(t.localPosition(), Vector3(10, 0, 0)) << "the end value is exact";
        EXPECT_TRUE(tween.IsComplete());
        EXPECT_FLOAT_EQ(tween.Elapsed(), 1.0f);
    }
}

// The tween starts from 5, so a tenth of the way to 10 is 5.5. Had it stored the position at
// creation, it would start from 0 and give 1.
TEST_F(TweenTest, StartValueIsTakenWhenTheTweenStartsNotWhenMade) {
    engine::Transform& t = Make("Mover");
    engine::DoLocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    t.SetLocalPosition({5, 0, 0});  // after making, before the first tween pass
    Frames(1);
    EXPECT_NEAR(t.localPosition().x, 5.5f, 1e-4f);
}

TEST_F(TweenTest, WorldMoveUnderAParentAndRotation) {
    engine::Transform& parent = Make("Parent");
    parent.SetLocalPosition({100, 0, 0});
    engine::Transform& child = Make("Child");
    child.SetParent(&parent, false);
    // Made first, so the parent turns before the child's world position is written each pass.
    const engine::Quaternion turned = engine::Quaternion::Euler(0, 90, 0);
    // Half of the 0.2 s turn is 45 degrees. On the second pass the child is already away from the
    // parent's origin, so the turn swings it, and the world move has to correct for that when it
    // writes the position.
    engine::DoLocalRotate(parent, turned, 0.2f).SetEase(Ease::Linear);
    engine::DoMove(child, {0, 0, 0}, 0.2f).SetEase(Ease::Linear);
    Frames(1);
    EXPECT_TRUE(engine::Approximately(parent.localRotation(), engine::Quaternion::Euler(0, 45, 0), 1e-4f));
    // The child starts at the parent's world x of 100, so halfway to 0 is 50. A tween working on
    // the local position would start from 0 and stay there.
    EXPECT_VEC_NEAR(child.position(), Vector3(50, 0, 0));
    Frames(1);
    EXPECT_VEC_NEAR(child.position(), Vector3(0, 0, 0));
    // Compared exactly, against the normalized target, because a rotation tween stores its end
    // value in unit length.
    EXPECT_EQ(parent.localRotation(), turned.normalized());
}

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsTakenAfterIt) {
    float value = 0.0f;
    int sets = 0;
    // There is no target object here, so the start value comes from the getter and the setter is
    // the sole output. Counting its calls shows whether anything was applied.
    engine::TweenRef tween = engine::DoFloat(
                                 nullptr, [&] { return value; },
                                 [&](float v) {
                                     value = v;
                                     ++sets;
                                 },
                                 1.0f, 1.0f)
                                 .SetEase(Ease::Linear)
                                 .SetDelay(0.25f);
    Frames(2);
    EXPECT_EQ(sets, 0) << "nothing is applied during the delay";
    // Elapsed counts from the end of the delay, not from creation.
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.0f);
    value = 0.5f;  // changed during the delay: this is where the tween starts from
    Frames(1);     // 0.3 s: 0.05 s past the delay
    // The start is 0.5 and the end 1, so 0.05 s of the 1 s duration adds 0.5 * 0.05 = 0.025. The
    // part of the frame beyond the 0.25 s delay is used, not dropped.
    EXPECT_NEAR(value, 0.5f + 0.5f * 0.05f, 1e-5f);
    Frames(9);  // 1.2 s
    EXPECT_TRUE(tween.IsActive());
    EXPECT_NEAR(value, 0.5f + 0.5f * 0.95f, 1e-5f);
    Frames(1);  // 1.3 s: delay + duration is over
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, OnCompleteRunsOnceAndTheHandleStaysReadable) {
    engine::Transform& t = Make("Pulse");
    int completions = 0;
    engine::TweenRef tween = engine::DoScale(t, 2.0f, 0.5f).OnComplete([&] { ++completions; });
    // Two seconds for a half-second tween, which gives a repeated completion plenty of frames to
    // show itself.
    Frames(20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FLOAT_EQ(tween.Duration(), 0.5f);
    // The manager has let go of the tween, yet the handle above could still report its state and
    // duration.
    EXPECT_EQ(engine_.tweens().ActiveTweenCount(), 0u);
    tween.Kill(true);  // ended: no second completion
    EXPECT_EQ(completions, 1);
    // A handle that was never given a tween must accept chained calls and simply report that it is
    // not active.
    engine::TweenRef empty;
    empty.SetEase(Ease::InBack).Kill(true);
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(TweenTest, KillStopsWhereItIsOrJumpsToTheEnd) {
    struct Case {
        bool complete;
        float expectedX;
        int expectedCompletions;
    };
    // Four frames of a linear move bring x to 4. A plain kill leaves it there without a
    // completion; a completing kill writes 10 and reports once.
    for (const Case c : {Case{false, 4.0f, 0}, Case{true, 10.0f, 1}}) {
        engine::Transform& t = Make("Mover");
        int completions = 0;
        engine::TweenRef tween =
            engine::DoLocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        Frames(4);
        tween.Kill(c.complete);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(tween.IsComplete(), c.complete);
        EXPECT_NEAR(t.localPosition().x, c.expectedX, 1e-4f) << "complete " << c.complete;
        Frames(10);
        EXPECT_NEAR(t.localPosition().x, c.expectedX, 1e-4f) << "a killed tween never moves again";
        EXPECT_EQ(completions, c.expectedCompletions);
    }
}

// No frame is run in this test, so Kill itself must write the end value, even though the tween has
// not yet taken a start value.
TEST_F(TweenTest, KillWithCompleteBeforeTheFirstPassAppliesTheEnd) {
    engine::Transform& t = Make("Mover");
    engine::DoLocalMove(t, {3, 0, 0}, 1.0f).Kill(true);
    EXPECT_EQ(t.localPosition(), Vector3(3, 0, 0));
}

TEST_F(TweenTest, KillTweensOfKillsOnlyThatTargetsTweensWithoutCompleting) {
    engine::Transform& a = Make("A");
    engine::Transform& b = Make("B");
    int completions = 0;
    // One shared counter serves both targets and the sequence, so a completion wrongly raised by a
    // kill would push the total above 2.
    auto count = [&] { ++completions; };
    engine::DoLocalMove(a, {1, 0, 0}, 1.0f).OnComplete(count);
    engine::DoScale(a, 3.0f, 1.0f).OnComplete(count);
    engine::TweenRef other = engine::DoLocalMove(b, {1, 0, 0}, 1.0f).OnComplete(count);
    engine::SequenceRef seq = engine::MakeSequence();
    seq.Append(engine::DoLocalRotate(a, engine::Quaternion::Euler(0, 90, 0), 0.5f).OnComplete(count))
        .Append(engine::DoScale(b, 0.5f, 0.5f))
        .OnComplete(count)
        .Play();
    Frames(2);
    const Vector3 aPosition = a.localPosition();
    // The three are A's move, A's scale and the rotation inside the sequence. Members of a
    // sequence are found by target as well, and a second call finds none left.
    EXPECT_EQ(engine::KillTweensOf(&a), 3u);
    EXPECT_EQ(engine::KillTweensOf(&a), 0u);
    EXPECT_EQ(engine::KillTweensOf(nullptr), 0u);
    // With the two frames before, this makes 1.2 s, enough for B's 1 s move and for the rest of
    // the sequence to end.
    Frames(10);
    EXPECT_EQ(a.localPosition(), aPosition);
    EXPECT_TRUE(other.IsComplete());
    EXPECT_EQ(b.localScale(), Vector3(0.5f, 0.5f, 0.5f)) << "the sequence goes on with its other steps";
    EXPECT_EQ(completions, 2) << "B's move and the sequence";
}

TEST_F(TweenTest, DestroyedTargetKillsTheTweenSilently) {
    engine::Transform& t = Make("Doomed");
    engine::GameObject* holder = scene_.CreateObject("Holder");
    int completions = 0;
    float value = 0.0f;
    engine::TweenRef move = engine::DoLocalMove(t, {1, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
    // The float lives in this test, not in the holder. Passing the holder as target ties the
    // tween's life to that object, so it must stop when the holder goes.
    engine::TweenRef counter = engine::DoFloat(
                                   holder, [&] { return value; }, [&](float v) { value = v; }, 100.0f, 1.0f)
                                   .OnComplete([&] { ++completions; });
    Frames(2);
    engine::DestroyImmediate(&t.gameObject());
    engine::Destroy(holder);  // queued: gone at the end of this frame
    // The holder is still there during this frame's tween pass, so the value may change once more.
    // That is why it is read after the frame and not before.
    Frames(1);
    const float valueAtDestroy = value;
    Frames(10);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(move.IsComplete());
    EXPECT_FALSE(counter.IsActive());
    EXPECT_EQ(value, valueAtDestroy);
    // Losing the target counts as neither completion nor success, so both OnComplete callbacks
    // stay silent.
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine_.tweens().ActiveTweenCount(), 0u);
}

TEST_F(TweenTest, ZeroLengthTweenCompletesInItsFirstPass) {
    engine::Transform& t = Make("Snap");
    std::uint64_t completedAt = 0;
    engine::TweenRef tween =
        engine::DoScale(t, Vector3(0, 2, 0), 0.0f).OnComplete([&] { completedAt = engine::Time().frameCount; });
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1)) << "nothing happens before the pass";
    // A frame of no length is enough, since a zero duration is already over at elapsed 0. The end
    // value and the completion both arrive in this one pass.
    engine_.Frame(0.0);
    EXPECT_EQ(t.localScale(), Vector3(0, 2, 0));
    EXPECT_EQ(completedAt, 1u);
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, ManyTweensRunAndEnd) {
    engine::Transform& t = Make("Many");
    int sets = 0;
    int completions = 0;
    // Durations run from 0.15 to 0.1599 s. None is over after one frame of 0.1 s and all are after
    // two, so the whole set ends within a single pass, where removal has to cope with 10000
    // entries at once.
    for (int i = 0; i < 10000; ++i)
        engine::DoFloat(
            &t, [] { return 0.0f; }, [&](float) { ++sets; }, 1.0f, 0.15f + 0.0001f * (i % 100))
            .OnComplete([&] { ++completions; });
    EXPECT_EQ(engine_.tweens().ActiveTweenCount(), 10000u);
    Frames(1);
    // One set for each tween shows that none was skipped or run twice.
    EXPECT_EQ(sets, 10000);
    EXPECT_EQ(completions, 0);
    Frames(1);
    EXPECT_EQ(completions, 10000);
    EXPECT_EQ(engine_.tweens().ActiveTweenCount(), 0u);
}

}  // namespace
