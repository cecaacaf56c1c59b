// Sequences: steps that start from the value left by the step before, exact total length
// with time carried over between steps, joins, callbacks in timeline order, Play, killing.
#include <gtest/gtest.h>

#include "tests/engine/tween/TweenFixture.h"

namespace {

using engine::Ease;
using engine::Vector3;
using tweentest::TweenTest;

// The steps last 0 + 0.1 + 0.1 + 0.5 = 0.7 s, which is 42 frames of 1/60 s. Any time lost or
// gained at a step boundary would move the end to another frame.
TEST_F(TweenTest, ScaleStepsEndExactlyAtTheirTotalLength) {
    engine::Transform& t = Make("Pop");
    engine::SequenceRef seq = engine::MakeSequence();
    seq.Append(engine::DoScale(t, Vector3(0, 0, 0), 0.0f).SetEase(Ease::Flash))
        .Append(engine::DoScale(t, Vector3(2, 0.3f, 0.3f), 0.1f).SetEase(Ease::OutQuint))
        .Append(engine::DoScale(t, Vector3(0.3f, 2, 0.6f), 0.1f).SetEase(Ease::InOutQuint))
        .Append(engine::DoScale(t, Vector3(1, 1, 1), 0.5f).SetEase(Ease::OutElastic))
        .Play();
    const double dt = 1.0 / 60.0;
    engine_.Frame(dt);
    // The zero step snapped to zero in this pass and the second step grew from there.
    const float grown = engine::EaseValue(Ease::OutQuint, 1.0f / 6.0f);
    EXPECT_VEC_NEAR(t.localScale(), Vector3(2 * grown, 0.3f * grown, 0.3f * grown));
    // The counter carries on through the three loops below, so their limits are absolute frame
    // numbers: 6 is 0.1 s, 12 is 0.2 s and 41 is one frame short of the end.
    int frames = 1;
    for (; frames < 6; ++frames) engine_.Frame(dt);
    EXPECT_VEC_NEAR(t.localScale(), Vector3(2, 0.3f, 0.3f));
    for (; frames < 12; ++frames) engine_.Frame(dt);
    EXPECT_VEC_NEAR(t.localScale(), Vector3(0.3f, 2, 0.6f));
    for (; frames < 41; ++frames) engine_.Frame(dt);
    EXPECT_TRUE(seq.IsActive()) << "one frame before 0.7 s";
    engine_.Frame(dt);
    EXPECT_NEAR(engine::Time().time, 0.7f, 1e-5f);
    EXPECT_TRUE(seq.IsComplete());
    // Exact comparison: the last step has to write its target itself, not an interpolated value
    // close to it.
    EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, LeftoverFrameTimeCarriesIntoTheNextStep) {
    engine::Transform& t = Make("Mover");
    int done = 0;
    engine::SequenceRef seq = engine::MakeSequence();
    seq.Append(engine::DoLocalMove(t, {1, 0, 0}, 0.1f).SetEase(Ease::Linear))
        .Append(engine::DoLocalMove(t, {1, 1, 0}, 0.1f).SetEase(Ease::Linear))
        .Append(engine::DoLocalMove(t, {1, 1, 10}, 0.5f).SetEase(Ease::Linear))
        .OnComplete([&] { ++done; })
        .Play();
    engine_.Frame(0.25);  // both short steps end; the last one gets the remaining 0.05 s
    // 0.05 s of the 0.5 s step is a tenth of the way from z = 0 to z = 10. Dropping the leftover
    // at a step boundary would leave z at 0.
    EXPECT_VEC_NEAR(t.localPosition(), Vector3(1, 1, 1));
    engine_.Frame(0.25);
    // At 0.5 s in total the last step has run for 0.3 s, so z = 10 * 0.3 / 0.5 = 6.
    EXPECT_VEC_NEAR(t.localPosition(), Vector3(1, 1, 6));
    EXPECT_EQ(done, 0);
    engine_.Frame(0.2);  // 0.7 s
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t.localPosition(), Vector3(1, 1, 10));
}

// The joined scale shares its start with the move but is half as long. The pair therefore takes
// max(1.0, 0.5) = 1 s, and that is when the third step may begin.
TEST_F(TweenTest, JoinRunsWithTheLastAppendedStep) {
    engine::Transform& t = Make("Flyer");
    // Zero can stand for "not started" because the first frame has number 1.
    std::uint64_t thirdStartedAt = 0;
    engine::SequenceRef seq = engine::MakeSequence();
    seq.Append(engine::DoLocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .Join(engine::DoScale(t, 3.0f, 0.5f).SetEase(Ease::Linear))
        .Append(engine::DoFloat(
            nullptr, [] { return 0.0f; },
            [&](float) {
                // Keeps the frame of the first set and ignores the later ones.
                if (!thirdStartedAt) thirdStartedAt = engine::Time().frameCount;
            },
            1.0f, 0.2f))
        .Play();
    Frames(5);
    EXPECT_VEC_NEAR(t.localPosition(), Vector3(5, 0, 0));
    EXPECT_VEC_NEAR(t.localScale(), Vector3(3, 3, 3));
    EXPECT_EQ(thirdStartedAt, 0u) << "the next Append waits for the longest of the pair";
    // Nine frames are 0.9 s, so the pair is still running.
    Frames(4);
    EXPECT_EQ(thirdStartedAt, 0u);
    Frames(1);
    EXPECT_EQ(thirdStartedAt, 10u) << "starts in the frame that reaches 1 s";
}

TEST_F(TweenTest, CallbacksAndCompletionsFollowTheTimeline) {
    engine::Transform& t = Make("Bill");
    // The same timeline is run in steps of 0.1 s and then in a single frame of 0.3 s that covers
    // it whole. The order of the notes must not depend on how time is cut up.
    for (double dt : {0.1, 0.3}) {
        trace_.clear();
        engine::SequenceRef seq = engine::MakeSequence();
        seq.Append(engine::DoLocalMove(t, {1, 0, 0}, 0.1f).OnComplete(Note("move")))
            .AppendCallback(Note("first"))
            .AppendInterval(0.2f)
            .AppendCallback(Note("second"))
            .Append(engine::DoScale(t, 2.0f, 0.0f).OnComplete(Note("scale")))
            .OnComplete(Note("sequence"))
            .Play();
        engine_.Frame(dt);
        // With the small step, the first frame ends the move at 0.1 s and passes the first
        // callback, then stops inside the interval. Two more frames reach 0.3 s, where the rest
        // follows, including the zero-length scale.
        if (dt < 0.2) {
            EXPECT_EQ(trace_, (std::vector<std::string>{"move", "first"}));
            Frames(2, dt);
        }
        EXPECT_EQ(trace_, (std::vector<std::string>{"move", "first", "second", "scale", "sequence"})) << dt;
    }
}

// Play alone does not complete an empty sequence. Completion comes with the next pass, even if
// that frame has no length, so OnComplete runs from the pass and not from inside Play.
TEST_F(TweenTest, EmptySequenceCompletesAtItsFirstPass) {
    int done = 0;
    engine::SequenceRef seq = engine::MakeSequence().OnComplete([&] { ++done; }).Play();
    EXPECT_TRUE(seq.IsPlaying());
    engine_.Frame(0.0);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_EQ(engine_.tweens().ActiveSequenceCount(), 0u);
}

// Three frames pass before Play and must not count. After it come 3 + 2 frames of one unit each,
// giving x = 5; a second Play that restarted the sequence or the move would miss that value.
TEST_F(TweenTest, MembersWaitForPlayAndPlayingTwiceChangesNothing) {
    engine::Transform& t = Make("Waiting");
    engine::SequenceRef seq = engine::MakeSequence();
    seq.Append(engine::DoLocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear));
    Frames(3);
    EXPECT_EQ(t.localPosition(), Vector3(0, 0, 0)) << "a member does not run on its own";
    EXPECT_TRUE(seq.IsActive());
    EXPECT_FALSE(seq.IsPlaying());
    seq.Play();
    Frames(3);
    seq.Play();
    Frames(2);
    EXPECT_NEAR(t.localPosition().x, 5.0f, 1e-4f);
}

TEST_F(TweenTest, TweenThatRanAloneIsTakenOverBySequence) {
    engine::Transform& t = Make("Taken");
    engine::TweenRef move = engine::DoLocalMove(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(2);  // ran alone to x = 2
    // Appending hands the running tween to the sequence, which stops it at x = 2. Its start value
    // is taken again when its step begins, so the move then covers 2 to 10 in a full second: 0.1 s
    // in, x = 2 + 8 * 0.1 = 2.8.
    engine::SequenceRef seq = engine::MakeSequence();
    seq.AppendInterval(0.5f).Append(move);
    Frames(2);
    EXPECT_NEAR(t.localPosition().x, 2.0f, 1e-4f) << "stopped until the sequence plays";
    seq.Play();
    Frames(6);  // 0.1 s into the move, from x = 2
    EXPECT_NEAR(t.localPosition().x, 2.8f, 1e-4f);
    engine::SequenceRef other = engine::MakeSequence();
    other.Append(move);  // already in a sequence: refused
    // Together with the six frames before, this makes 1.5 s: the 0.5 s interval plus the whole 1 s
    // move. The refused Append must neither disturb this run nor do more than log one warning.
    Frames(9);
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_TRUE(other.IsActive()) << "still empty and waiting for Play";
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 1u);
}

TEST_F(TweenTest, SequenceKillWithAndWithoutCompleting) {
    for (bool complete : {false, true}) {
        engine::Transform& t = Make("Seq");
        trace_.clear();
        engine::SequenceRef seq = engine::MakeSequence();
        seq.Append(engine::DoLocalMove(t, {1, 0, 0}, 1.0f).OnComplete(Note("move")))
            .AppendCallback(Note("callback"))
            .Append(engine::DoScale(t, 2.0f, 1.0f).OnComplete(Note("scale")))
            .OnComplete(Note("sequence"))
            .Play();
        // 0.3 s is inside the first step, so no callback has run yet and the scale step has not
        // begun.
        Frames(3);
        seq.Kill(complete);
        // Longer than the 2 s the sequence would take, so anything that survived the kill would
        // show up in the trace or the transform.
        Frames(30);
        EXPECT_FALSE(seq.IsActive());
        EXPECT_EQ(seq.IsComplete(), complete);
        if (complete) {
            // Completing goes through the remaining steps in timeline order: each tween jumps to
            // its end and reports, and the callback between them runs too.
            EXPECT_EQ(trace_, (std::vector<std::string>{"move", "callback", "scale", "sequence"}));
            EXPECT_EQ(t.localPosition(), Vector3(1, 0, 0));
            EXPECT_EQ(t.localScale(), Vector3(2, 2, 2));
        } else {
            EXPECT_TRUE(trace_.empty());
            EXPECT_EQ(t.localScale(), Vector3(1, 1, 1));
        }
    }
}

TEST_F(TweenTest, DestroyedMemberTargetKillsTheSequenceSilently) {
    engine::Transform& flyer = Make("Flyer");
    engine::Transform& other = Make("Other");
    engine::SequenceRef seq = engine::MakeSequence();
    seq.Append(engine::DoLocalMove(flyer, {1, 0, 0}, 0.5f))
        .AppendCallback(Note("arrived"))
        .Append(engine::DoScale(other, 2.0f, 0.5f))
        .OnComplete(Note("sequence"))
        .Play();
    Frames(2);
    // The target goes away at 0.2 s of a 0.5 s step. Losing one member's target ends the whole
    // sequence, so neither the callback nor the step on the living object may run.
    engine::DestroyImmediate(&flyer.gameObject());
    Frames(20);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(seq.IsComplete());
    EXPECT_TRUE(trace_.empty());
    EXPECT_EQ(other.localScale(), Vector3(1, 1, 1));
    // The scale step that was still waiting must be released as well, not just the move that lost
    // its target.
    EXPECT_EQ(engine_.tweens().ActiveTweenCount(), 0u);
}

}  // namespace
