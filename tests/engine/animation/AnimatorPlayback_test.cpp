// Clip playback by the animator, on the fixture arm: which clip the parameters select and when
// it starts over, the pose it sets on the children, looping against holding, the speed
// parameter, and the events (once per pass of the playhead, also across wraps, at 0 and when
// one frame covers several laps), with missing children and unknown methods logged, not fatal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "tests/engine/animation/support/ArmScene.h"

namespace {

using animtest::CallCount;
using animtest::CallTrace;
using engine::LogLevel;
using engine::Quaternion;
using engine::Vector3;

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << actual;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << actual;
}

class AnimatorPlayback : public animtest::ArmScene {
protected:
    void SetUp() override { LoadArm(); }

    // Runs frames of `dt` and returns the calls made, each prefixed by its frame: "3 Robot:Tick".
    std::vector<std::string> CallsByFrame(int frames, double dt) {
        std::vector<std::string> out;
        for (int f = 1; f <= frames; ++f) {
            const std::size_t before = CallTrace().size();
            engine_.Frame(dt);
            for (std::size_t i = before; i < CallTrace().size(); ++i)
                out.push_back(std::to_string(f) + " " + CallTrace()[i]);
        }
        return out;
    }

    // How many warnings mention `text`.
    std::size_t WarningsAbout(std::string_view text) const {
        std::size_t n = 0;
        for (const engine::LogRecord& r : log_.Records())
            n += r.level == LogLevel::Warning && r.message.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(AnimatorPlayback, TheDefaultClipPlaysWhenNoMotionMatchesAndMovesTheObjectItself) {
    Frames(4, 0.125);
    EXPECT_EQ(Playing(), "animations/Idle");
    EXPECT_EQ(animator_->playingMotion(), -1);
    EXPECT_NEAR(animator_->playheadTime(), 0.5, 1e-9);
    ExpectNear(robot_->transform().localPosition(), {1, 0, 0});
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

TEST_F(AnimatorPlayback, ALoopingClipWrapsAndAOneShotClipHoldsItsLastPose) {
    animator_->SetInteger("Value", 1);  // Swing: loops over 1 s, Base 0 -> 90 degrees about y
    Frames(10, 0.125);
    EXPECT_EQ(Playing(), "animations/Swing");
    EXPECT_NEAR(animator_->playheadTime(), 0.25, 1e-9) << "1.25 s into a 1 s loop";
    EXPECT_TRUE(engine::Approximately(base_->localRotation(), Quaternion::Euler(0, 22.5f, 0), 1e-5f))
        << base_->localRotation();

    animator_->SetInteger("Value", 2);  // Lift: 0.5 s, Arm y 1 -> 3 from 0.25 on, gripper scale to (2, 0, 1)
    engine_.Frame(0.125);
    EXPECT_EQ(Playing(), "animations/Lift");
    ExpectNear(arm_->localPosition(), {0, 1, 0});  // before the track's first key
    ExpectNear(gripper_->localScale(), {1.25f, 0.75f, 1});
    Frames(2, 0.125);
    ExpectNear(arm_->localPosition(), {0, 2, 0});
    Frames(6, 0.125);
    EXPECT_NEAR(animator_->playheadTime(), 0.5, 1e-9) << "stopped at the clip's length";
    ExpectNear(arm_->localPosition(), {0, 3, 0});
    ExpectNear(gripper_->localScale(), {2, 0, 1});

    arm_->SetLocalPosition({5, 5, 5});
    engine_.Frame(0.125);
    SCOPED_TRACE("the held pose is still applied");
    ExpectNear(arm_->localPosition(), {0, 3, 0});
}

struct SpeedCase {
    const char* what;
    float speed;
    int frames;
    double expectedPlayhead;
};

TEST_F(AnimatorPlayback, TheSpeedParameterScalesThePlaybackRate) {
    const SpeedCase cases[] = {
        {"0 freezes the clip at its start", 0.0f, 4, 0.0},
        {"1 plays in game time", 1.0f, 3, 0.375},
        {"2 plays twice as fast", 2.0f, 3, 0.75},
        {"a half plays at half rate", 0.5f, 4, 0.25},
        {"below 0 counts as 0", -3.0f, 2, 0.0},
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.what);
        animator_->SetInteger("Value", 0);  // back to the default clip, so Swing starts afresh
        engine_.Frame(0.125);
        CallTrace().clear();
        animator_->SetFloat("Speed", c.speed);
        animator_->SetInteger("Value", 1);
        Frames(c.frames, 0.125);
        EXPECT_NEAR(animator_->playheadTime(), c.expectedPlayhead, 1e-9);
        EXPECT_EQ(CallCount("Robot:Tick"), 1) << "the event at 0 fires as the clip starts, whatever the speed";
    }

    animator_->SetFloat("Speed", 1.0f);
    engine_.Frame(0.125);
    const double before = animator_->playheadTime();
    animator_->SetFloat("Speed", 2.0f);
    engine_.Frame(0.125);
    EXPECT_NEAR(animator_->playheadTime() - before, 0.25, 1e-9) << "a new speed applies from the next frame";

    animator_->speedParameter = "Sped";  // a typo: played at rate 1, logged once
    Frames(2, 0.125);
    EXPECT_NEAR(animator_->playheadTime() - before, 0.5, 1e-9);
    EXPECT_EQ(WarningsAbout("\"Sped\""), 1u);
}

TEST_F(AnimatorPlayback, AChangeOfMotionStartsTheNewOneFromZero) {
    animator_->SetInteger("Value", 1);
    Frames(3, 0.125);
    EXPECT_EQ(Playing(), "animations/Swing");
    EXPECT_EQ(animator_->playingMotion(), 0) << "the first entry for Value 1 wins over the later one";
    EXPECT_NEAR(animator_->playheadTime(), 0.375, 1e-9);

    animator_->SetInteger("Value", 3);  // another entry with the same clip
    engine_.Frame(0.125);
    EXPECT_EQ(animator_->playingMotion(), 2);
    EXPECT_NEAR(animator_->playheadTime(), 0.125, 1e-9) << "restarted: the frame of the change plays from 0";
    EXPECT_EQ(CallCount("Robot:Tick"), 2) << "and the event at 0 fires again";

    engine_.Frame(0.125);
    EXPECT_NEAR(animator_->playheadTime(), 0.25, 1e-9) << "an unchanged selection keeps playing";

    animator_->SetInteger("Value", 7);  // no entry: the default clip
    engine_.Frame(0.125);
    EXPECT_EQ(Playing(), "animations/Idle");
    EXPECT_NEAR(animator_->playheadTime(), 0.125, 1e-9);

    animator_->SetEnabled(false);
    EXPECT_EQ(animator_->playingClip(), nullptr);
    engine_.Frame(0.125);
    animator_->SetEnabled(true);
    engine_.Frame(0.125);
    EXPECT_EQ(Playing(), "animations/Idle");
    EXPECT_NEAR(animator_->playheadTime(), 0.125, 1e-9) << "enabled again, the clip starts over";

    engine_.Frame(0.125);
    animator_->clip = engine_.assets().Load<engine::AnimationClip>("animations/Lift");  // swapped by code
    engine_.Frame(0.125);
    EXPECT_EQ(Playing(), "animations/Lift");
    EXPECT_NEAR(animator_->playheadTime(), 0.125, 1e-9);
}

struct PassCase {
    const char* what;
    double dt;
    int frames;
    std::vector<std::string> calls;
};

TEST_F(AnimatorPlayback, EachEventFiresOnceEveryTimeThePlayheadPassesIt) {
    // Swing: "Tick" on Robot at 0, "PickUp" on the gripper at 0.5, looping over 1 s.
    const PassCase cases[] = {
        {"frames that land on the event times and on the wrap",
         0.125,
         17,
         {"1 Robot:Tick", "4 Gripper:PickUp", "8 Robot:Tick", "12 Gripper:PickUp", "16 Robot:Tick"}},
        {"frames that step over the wrap",
         0.3125,  // 0.3125, 0.625, 0.9375, 0.25, 0.5625, 0.875, 0.1875, 0.5
         8,
         {"1 Robot:Tick", "2 Gripper:PickUp", "4 Robot:Tick", "5 Gripper:PickUp", "7 Robot:Tick", "8 Gripper:PickUp"}},
    };
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.what);
        animator_->SetInteger("Value", 0);
        engine_.Frame(0.125);
        animator_->SetInteger("Value", 1);
        EXPECT_EQ(CallsByFrame(c.frames, c.dt), c.calls);
    }
}

TEST_F(AnimatorPlayback, AFrameThatCoversSeveralLapsFiresTheEventsOncePerLapInOrder) {
    animator_->SetFloat("Speed", 10.0f);
    animator_->SetInteger("Value", 1);
    engine_.Frame(0.3125);  // 3.125 laps
    EXPECT_EQ(CallTrace(), (std::vector<std::string>{"Robot:Tick", "Gripper:PickUp", "Robot:Tick", "Gripper:PickUp",
                                                     "Robot:Tick", "Gripper:PickUp", "Robot:Tick"}));
    EXPECT_NEAR(animator_->playheadTime(), 0.125, 1e-6);

    // 12.5 laps in one frame: eight wraps are played out, then the lap the playhead lands in.
    animator_->SetInteger("Value", 3);
    animator_->SetFloat("Speed", 40.0f);
    CallTrace().clear();
    engine_.Frame(0.3125);
    EXPECT_EQ(CallCount("Robot:Tick"), 9);
    EXPECT_EQ(CallCount("Gripper:PickUp"), 9);
    EXPECT_NEAR(animator_->playheadTime(), 0.5, 1e-6) << "the skipped laps still move the playhead";
}

TEST_F(AnimatorPlayback, HowOftenEventsFireDependsOnTheTimePlayedNotOnTheFrameLength) {
    for (double dt : {0.125, 0.25, 0.3125}) {
        SCOPED_TRACE(dt);
        animator_->SetInteger("Value", 0);
        engine_.Frame(0.125);
        CallTrace().clear();
        animator_->SetInteger("Value", 1);
        Frames(int(2.5 / dt), dt);  // 2.5 s: Tick at 0, 1 and 2; PickUp at 0.5, 1.5 and 2.5
        EXPECT_EQ(CallCount("Robot:Tick"), 3);
        EXPECT_EQ(CallCount("Gripper:PickUp"), 3);
        EXPECT_NEAR(animator_->playheadTime(), 0.5, 1e-9);
    }
}

TEST_F(AnimatorPlayback, AnEventAtTheEndOfAOneShotClipFiresOnceAndNotAgainWhileHeld) {
    animator_->SetInteger("Value", 2);
    EXPECT_EQ(CallsByFrame(12, 0.125), std::vector<std::string>{"4 Gripper:PutDown"});
}

TEST_F(AnimatorPlayback, ARaisedTriggerPlaysItsClipOnceAheadOfThePickThenThePickResumes) {
    Frames(2, 0.125);
    animator_->SetInteger("Value", 1);
    animator_->SetTrigger("Press");
    engine_.Frame(0.125);
    EXPECT_EQ(Playing(), "animations/Lift") << "the one-shot goes ahead of the Value entry";
    EXPECT_EQ(animator_->playingMotion(), 5);
    EXPECT_NEAR(animator_->playheadTime(), 0.125, 1e-9);
    EXPECT_FALSE(animator_->IsTriggerSet("Press")) << "the animator consumed it";

    Frames(3, 0.125);
    ExpectNear(arm_->localPosition(), {0, 3, 0});
    EXPECT_EQ(CallCount("Gripper:PutDown"), 1);
    engine_.Frame(0.125);
    EXPECT_EQ(Playing(), "animations/Swing") << "after one length the pick takes over again";
    EXPECT_NEAR(animator_->playheadTime(), 0.125, 1e-9);

    animator_->SetTrigger("Press");
    Frames(2, 0.125);
    animator_->SetTrigger("Press");  // raised again halfway: it starts over
    engine_.Frame(0.125);
    EXPECT_EQ(Playing(), "animations/Lift");
    EXPECT_NEAR(animator_->playheadTime(), 0.125, 1e-9);
    Frames(4, 0.125);
    EXPECT_EQ(Playing(), "animations/Swing");
    EXPECT_EQ(CallCount("Gripper:PutDown"), 2) << "the interrupted play never reached its end";

    animator_->SetInteger("Value", 0);
    Frames(2, 0.125);
    EXPECT_EQ(Playing(), "animations/Idle") << "a trigger entry is never picked by a parameter";
    EXPECT_EQ(log_.Count(LogLevel::Warning), 0u);
}

TEST_F(AnimatorPlayback, MissingChildrenAndUnknownMethodsAreLoggedOnceAndSkipped) {
    // Faulty: a track on "Base/Missing", "Explode" on Robot (no component has it), "PickUp" on
    // "Nope" at 0.5, and the good parts: Base scale 1 -> 3, "PickUp" on the gripper at 0.75.
    animator_->SetInteger("Value", 4);
    Frames(4, 0.125);
    ExpectNear(base_->localScale(), {2, 2, 2});
    Frames(20, 0.125);  // three laps in all
    EXPECT_EQ(CallCount("Gripper:PickUp"), 3);

    animator_->SetInteger("Value", 1);  // away and back: bound again, nothing new to say
    engine_.Frame(0.125);
    animator_->SetInteger("Value", 4);
    Frames(8, 0.125);

    // Each names the clip and what it could not find.
    EXPECT_EQ(WarningsAbout("clip \"animations/Faulty\" names \"Base/Missing\""), 1u);
    EXPECT_EQ(WarningsAbout("clip \"animations/Faulty\" names \"Nope\""), 1u);
    EXPECT_EQ(WarningsAbout("clip \"animations/Faulty\" calls \"Explode\""), 1u);
    EXPECT_EQ(log_.Count(LogLevel::Warning), 3u);
    EXPECT_EQ(log_.Count(LogLevel::Error), 0u);
}

TEST_F(AnimatorPlayback, RebindFindsChildrenAddedAfterTheClipStarted) {
    animator_->SetInteger("Value", 4);
    engine_.Frame(0.125);
    engine::GameObject* late = robot_->scene()->CreateObject("Missing");
    late->transform().SetParent(base_, false);
    engine_.Frame(0.125);
    EXPECT_EQ(late->transform().localPosition(), Vector3(0, 0, 0)) << "bound when the clip started, not every frame";
    animator_->Rebind();
    engine_.Frame(0.125);
    ExpectNear(late->transform().localPosition(), {9, 9, 9});
}

TEST_F(AnimatorPlayback, AnEventThatEndsTheAnimatorStopsTheRestOfItsFrame) {
    animator_->SetFloat("Speed", 10.0f);  // each frame passes several events
    auto* robotCounter = robot_->GetComponent<animtest::EventCounter>();
    robotCounter->onCall = [this](animtest::EventCounter&, std::string_view) { animator_->SetEnabled(false); };
    animator_->SetInteger("Value", 1);
    engine_.Frame(0.3125);
    EXPECT_EQ(CallTrace(), std::vector<std::string>{"Robot:Tick"});
    EXPECT_EQ(animator_->playingClip(), nullptr);

    animator_->SetEnabled(true);
    CallTrace().clear();
    robotCounter->onCall = [this](animtest::EventCounter&, std::string_view) { engine::DestroyImmediate(robot_); };
    engine_.Frame(0.3125);
    EXPECT_EQ(CallTrace(), std::vector<std::string>{"Robot:Tick"}) << "its object was destroyed by the first call";
    Frames(2, 0.125);
}

}  // namespace
