// The robotic arm: the length of its phases at the stat's speed, when the item moves from the
// feed into the grip and on to the target stack or the belt, the animator parameters, waiting
// while the destination cannot take an item, empty-handed cycles, the swing of the arm base, the
// delivery zone it serves, scenes that miss a route, and no crate lost or doubled on the way.

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/log/LogLevel.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "game/actors/RoboticArmBoxAnimator.h"
#include "game/actors/support/RobotWorld.h"
#include "game/economy/GameManager.h"
#include "game/economy/StatManager.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/TransferTrigger.h"
#include "game/zones/DeliveryZone.h"

namespace robottest {
namespace {

using Corvanith::GameName::ConveyorSystem;
using Corvanith::GameName::DeliveryZone;
using Corvanith::GameName::GameManager;
using Corvanith::GameName::Robot;
using Corvanith::GameName::StatManager;
using Corvanith::GameName::TransferTrigger;
using State = Robot::RobotState;

const char* StateName(State s) {
    switch (s) {
        case State::IDLE: return "IDLE";
        case State::PICKUP: return "PICKUP";
        case State::ROTATE: return "ROTATE";
        case State::DROP: return "DROP";
        case State::SIZE: break;
    }
    return "?";
}

// What one frame left behind.
struct Sample {
    State state;
    int value;      // the animator's "Value"
    int feed;       // crates in the feed
    int grip;       // crates in the grip
    int handedOn;   // crates the arm has passed on: in flight or on the belt
    int delivered;  // crates that reached the end: the shelf, or the bin behind the belt
};

class RobotArm : public RobotFixture {
protected:
    // Starts the scene with `crates` in the feed and runs the start-up frame.
    RobotWorld& Boot(const char* scene, int crates) {
        Start(scene);
        World().Stock("Feed", crates);
        World().Frame();
        return World();
    }
    bool BeltScene() { return World().Scene().Find("Belt") != nullptr; }
    TransferTrigger& HandOff() { return World().Get<TransferTrigger>("Hand Off"); }
    ConveyorSystem& Belt() { return World().Get<ConveyorSystem>("Belt"); }

    Sample Observe() {
        Robot& arm = World().Arm();
        Sample s{arm.State(),
                 World().ArmAnimator().GetInteger(Robot::VALUE),
                 World().Storage("Feed").Count(),
                 World().Storage("Arm Grip").Count(),
                 0,
                 0};
        if (BeltScene()) {
            s.handedOn = static_cast<int>(Belt().ItemsOnBelt().size());
            s.delivered = World().Storage("Bin").Count();
        } else {
            s.handedOn = static_cast<int>(HandOff().Transfers().size());
            s.delivered = World().Storage("Shelf").Count();
        }
        return s;
    }
    // Runs `frames` frames, checking after each that every crate is where exactly one holder
    // says and that the frame made none appear or vanish; `before(i)` runs ahead of frame i
    // (and may add crates).
    std::vector<Sample> Run(int frames, const std::function<void(int)>& before = {}) {
        std::vector<Sample> samples;
        for (int i = 0; i < frames; ++i) {
            if (before) before(i);
            const int crates = World().TakeCensus().Total();
            World().Frame();
            const logisticstest::CensusReport census = World().TakeCensus();
            EXPECT_TRUE(census.Ok()) << "frame " << i << ":\n" << census.Describe();
            EXPECT_EQ(census.Total(), crates) << "frame " << i;
            if (!census.Ok() || census.Total() != crates) break;
            samples.push_back(Observe());
        }
        return samples;
    }
    // The states of the samples as runs: "PICKUP 45, ROTATE 45, ...".
    static std::string Runs(const std::vector<Sample>& samples) {
        std::string out;
        for (std::size_t i = 0; i < samples.size();) {
            std::size_t j = i;
            while (j < samples.size() && samples[j].state == samples[i].state) ++j;
            out += fmt::format("{}{} {}", out.empty() ? "" : ", ", StateName(samples[i].state), j - i);
            i = j;
        }
        return out;
    }
    // Moves one crate from a storage to the spare pallet, as a player would take it away.
    void Remove(const char* storage) { ASSERT_TRUE(World().Storage("Spare").Add(World().Storage(storage).Take())); }
};

// One cycle at speed 1 and 60 frames per second: 45 frames per phase (0.75 s, the first frame
// past 0.7333 s), then one frame in IDLE that requests the next PICKUP.
const std::string kCycle = "PICKUP 45, ROTATE 45, DROP 45, IDLE 1";

TEST_F(RobotArm, EachPhaseLastsFortyFiveFramesAndTheNextCycleFollowsAfterOneIdleFrame) {
    for (const char* scene : {"Stack", "Belt"}) {
        SCOPED_TRACE(scene);
        Boot(scene, 2);
        EXPECT_EQ(World().Arm().State(), State::IDLE);  // the start-up frame enters IDLE
        EXPECT_EQ(World().Arm().Speed(), 1.0f);
        const std::vector<Sample> samples = Run(300);
        EXPECT_EQ(Runs(samples), kCycle + ", " + kCycle.substr(0, kCycle.size() - 1) + "29");
        for (std::size_t i = 0; i < samples.size(); ++i)
            ASSERT_EQ(samples[i].value, static_cast<int>(samples[i].state)) << "frame " << i;
        // A wired arm complains about nothing (an undeclared animator parameter would warn).
        EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0u);
    }
}

// A phase ends only once its clock is past EXIT_TIME: with frames of exactly half of it the clock
// reaches EXIT_TIME on the second frame (no rounding: halving and doubling are exact), which is
// not enough, so each phase lasts three frames.
TEST_F(RobotArm, APhaseClockExactlyAtTheExitTimeDoesNotEndThePhase) {
    Boot("Stack", 1);
    World().Engine().time().maximumDeltaTime = 1.0f;  // let one frame be 0.37 s long
    const double half = static_cast<double>(Robot::EXIT_TIME / 2.0f);
    std::vector<Sample> samples;
    for (int i = 0; i < 10; ++i) {
        World().Frame(half);
        samples.push_back(Observe());
    }
    EXPECT_EQ(Runs(samples), "PICKUP 3, ROTATE 3, DROP 3, IDLE 1");
}

TEST_F(RobotArm, CrateEntersTheGripOnTheLastPickupFrameAndLeavesItOnTheLastDropFrame) {
    // Frames after start-up: PICKUP 0..44, ROTATE 45..89, DROP 90..134.
    for (const char* scene : {"Stack", "Belt"}) {
        SCOPED_TRACE(scene);
        Boot(scene, 1);
        const std::vector<Sample> s = Run(320);
        ASSERT_EQ(s.size(), 320u);
        EXPECT_EQ(s[43].feed, 1);
        EXPECT_EQ(s[43].grip, 0);
        EXPECT_EQ(s[44].state, State::PICKUP);
        EXPECT_EQ(s[44].feed, 0);
        EXPECT_EQ(s[44].grip, 1);
        EXPECT_EQ(s[133].grip, 1);
        EXPECT_EQ(s[133].handedOn, 0);
        EXPECT_EQ(s[134].state, State::DROP);
        EXPECT_EQ(s[134].grip, 0);
        // Handed on, not dropped into place: the crate flies to the shelf or rides the belt.
        EXPECT_EQ(s[134].handedOn, 1);
        EXPECT_EQ(s[134].delivered, 0);
        EXPECT_EQ(s.back().handedOn, 0);
        EXPECT_EQ(s.back().delivered, 1);
    }
    // The flight lands after its 0.2 s (13 frames at 60 per second, the first past 0.2 s).
    Boot("Stack", 1);
    const std::vector<Sample> s = Run(150);
    EXPECT_EQ(s[146].delivered, 0);
    EXPECT_EQ(s[147].delivered, 1);
}

TEST_F(RobotArm, WaitsInIdleWhileTheShelfIsFullOrTheBeltStuckAndStartsWhenItCanTakeACrate) {
    struct Case {
        const char* scene;
        std::function<void()> block, unblock;
    };
    const Case cases[] = {
        {"Stack", [this] { World().Stock("Shelf", 3); }, [this] { Remove("Shelf"); }},
        {"Belt", [this] { Belt().SetStopped(true); }, [this] { Belt().SetStopped(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Start(c.scene);
        World().Stock("Feed", 2);
        c.block();
        World().Frame();
        std::vector<Sample> s = Run(200);
        EXPECT_EQ(Runs(s), "IDLE 200");
        for (const Sample& sample : s) ASSERT_EQ(sample.value, 0);
        EXPECT_EQ(World().Storage("Feed").Count(), 2);

        c.unblock();
        s = Run(2);
        EXPECT_EQ(Runs(s), "IDLE 1, PICKUP 1");  // the start check requests, the next frame enters
    }
}

TEST_F(RobotArm, ShelfStopsTheArmOnceItsLastSlotIsPromised) {
    Boot("Stack", 5);
    const std::vector<Sample> s = Run(3 * 136 + 100);
    // Three crates fill the shelf of three; the arm then idles with two in the feed.
    EXPECT_EQ(Runs(s), kCycle + ", " + kCycle + ", " + kCycle.substr(0, kCycle.size() - 1) + "101");
    EXPECT_EQ(s.back().feed, 2);
    EXPECT_EQ(s.back().delivered, 3);
    EXPECT_EQ(s.back().value, 0);
}

TEST_F(RobotArm, CrateInTheGripIsHandedOnWhateverTheDestinationBecameMeanwhile) {
    // During ROTATE the shelf is filled by someone else, or the belt stops.
    Boot("Stack", 1);
    std::vector<Sample> s = Run(135, [this](int i) {
        if (i == 60) World().Stock("Shelf", 3);
    });
    EXPECT_EQ(s.back().grip, 0);
    EXPECT_EQ(s.back().handedOn, 1);
    // The flight cannot land and waits over the shelf, still counted, until there is room.
    s = Run(60);
    EXPECT_EQ(s.back().handedOn, 1);
    EXPECT_EQ(s.back().delivered, 3);
    Remove("Shelf");
    s = Run(2);
    EXPECT_EQ(s.back().handedOn, 0);
    EXPECT_EQ(s.back().delivered, 3);
    EXPECT_EQ(World().Storage("Shelf").Items().front()->Name(), "Feed crate 0");

    Boot("Belt", 1);
    s = Run(135, [this](int i) {
        if (i == 60) Belt().SetStopped(true);
    });
    EXPECT_EQ(s.back().grip, 0);
    EXPECT_EQ(s.back().handedOn, 1);  // on the stopped belt
    EXPECT_EQ(Runs(Run(100)), "IDLE 100");
    Belt().SetStopped(false);
    s = Run(240);
    EXPECT_EQ(s.back().delivered, 1);
}

TEST_F(RobotArm, FeedEmptiedDuringPickupGivesACycleWithNothingTakenOrHandedOn) {
    for (const char* scene : {"Stack", "Belt"}) {
        SCOPED_TRACE(scene);
        Boot(scene, 1);
        const std::vector<Sample> s = Run(200, [this](int i) {
            if (i == 20) Remove("Feed");
        });
        EXPECT_EQ(Runs(s), "PICKUP 45, ROTATE 45, DROP 45, IDLE 65");
        for (const Sample& sample : s) {
            ASSERT_EQ(sample.grip, 0);
            ASSERT_EQ(sample.handedOn + sample.delivered, 0);
        }
        EXPECT_EQ(World().Storage("Spare").Count(), 1);
    }
}

TEST_F(RobotArm, BoughtSpeedTierAppliesFromTheNextFrameToClockAndClips) {
    Boot("Stack", 2);
    EXPECT_EQ(World().ArmAnimator().GetFloat("Speed"), 1.0f);  // the stat replaced the scene's 10
    std::vector<Sample> s = Run(10);
    const float before = World().Arm().Timer();
    EXPECT_NEAR(before, 10.0f / 60, 1e-5f);

    World().Get<GameManager>("Managers").AddMoney(10);
    ASSERT_TRUE(World().Get<StatManager>("Managers").UpgradeStat("robotic_transfer_speed"));
    EXPECT_EQ(World().Arm().Speed(), 1.5f);  // base 1 plus bonus 0.5, unrounded
    EXPECT_EQ(World().ArmAnimator().GetFloat("Speed"), 1.5f);
    EXPECT_EQ(World().Arm().Timer(), before);

    const std::vector<Sample> rest = Run(200);
    s.insert(s.end(), rest.begin(), rest.end());
    // 10 frames at 1/60, then 1.5/60 per frame: past 0.7333 after 23 more; then 30 a phase.
    EXPECT_EQ(Runs(s), "PICKUP 33, ROTATE 30, DROP 30, IDLE 1, PICKUP 30, ROTATE 30, DROP 30, IDLE 26");
}

TEST_F(RobotArm, ArmBaseSwingsEasingOutOntoEachSideOfTheCycle) {
    Boot("Stack", 1);
    engine::Transform& base = World().Object("Arm Base").transform();
    const engine::Quaternion pickupSide = engine::Quaternion::Euler(20, -90, 0);
    const engine::Quaternion dropSide = engine::Quaternion::Euler(0, 30, 0);
    for (const auto& [target, frames] : {std::pair{pickupSide, 45}, std::pair{dropSide, 45}}) {
        std::vector<float> left, steps;
        engine::Quaternion last = base.localRotation();
        const float apart = engine::Quaternion::Angle(last, target);
        for (int i = 0; i < frames; ++i) {
            World().Frame();
            steps.push_back(engine::Quaternion::Angle(last, base.localRotation()));
            left.push_back(engine::Quaternion::Angle(base.localRotation(), target));
            last = base.localRotation();
        }
        EXPECT_TRUE(engine::Approximately(base.localRotation(), target, 1e-4f)) << base.localRotation();
        for (std::size_t i = 1; i < left.size() && left[i - 1] > 0.01f; ++i)
            EXPECT_LT(left[i], left[i - 1]) << "frame " << i;
        EXPECT_GT(apart, 80.0f);
        EXPECT_GT(left[0], 0.95f * apart);   // the first frame moves only a little of the way
        EXPECT_GT(steps[1], 3 * steps[40]);  // and later frames less still: it slows down
    }
    World().RunFor(1.0);
    EXPECT_TRUE(engine::Approximately(base.localRotation(), dropSide, 1e-4f));  // DROP and IDLE keep still
}

TEST_F(RobotArm, EnablingTheArmMarksItsDeliveryZoneRobotServedAndDisablingKeepsTheMark) {
    Start("Stack");
    DeliveryZone& zone = World().Get<DeliveryZone>("Zone");
    Robot& arm = World().Arm();
    EXPECT_TRUE(zone.UseRobot());  // the scene data says false; the arm was enabled with the scene
    arm.SetEnabled(false);
    EXPECT_TRUE(zone.UseRobot());
    zone.SetUseRobot(false);
    arm.SetEnabled(true);
    EXPECT_TRUE(zone.UseRobot());
}

TEST_F(RobotArm, NoCrateIsLostOrDoubledWhileOthersTakeFromTheShelfAndTheBeltStops) {
    // The census in Run checks every frame; here crates are taken away and belts stopped at
    // every phase of the cycle.
    Boot("Stack", 7);
    Run(1500, [this](int i) {
        if (i % 97 == 0 && World().Storage("Shelf").Count() > 0) Remove("Shelf");
        if (i % 131 == 7 && World().Storage("Feed").Count() > 0) Remove("Feed");
    });
    EXPECT_EQ(World().Storage("Feed").Count(), 0);

    Boot("Belt", 7);
    const std::vector<Sample> s = Run(1500, [this](int i) {
        if (i % 89 == 0) Belt().SetStopped(!Belt().Stopped);
    });
    EXPECT_GT(s.back().delivered, 0);
}

TEST_F(RobotArm, ArmWithoutARouteKeepsItsCrateInTheGripAndLeavesTheRestInTheFeed) {
    Start("Unwired");
    World().Stock("Loose Feed", 3);
    World().Stock("Triggerless Feed", 3);
    World().Frame();
    EXPECT_EQ(LogCount("Robot Loose Arm has neither a target storage nor a belt", engine::LogLevel::Error), 1u);
    EXPECT_EQ(
        LogCount("Robot Triggerless Arm has a target but no transfer trigger to reach it", engine::LogLevel::Error),
        1u);
    for (int i = 0; i < 600; ++i) {
        World().Frame();
        const logisticstest::CensusReport census = World().TakeCensus();
        ASSERT_TRUE(census.Ok()) << census.Describe();
        ASSERT_EQ(census.Total(), 6);
    }
    for (const char* arm : {"Loose", "Triggerless"}) {
        SCOPED_TRACE(arm);
        EXPECT_EQ(World().Storage(std::string(arm) + " Arm Grip").Count(), 1);
        EXPECT_EQ(World().Storage(std::string(arm) + " Feed").Count(), 2);
        EXPECT_GE(LogCount("Robot " + std::string(arm) + " Arm has no way to hand its item on: it stays in the grip",
                           engine::LogLevel::Error),
                  1u);
    }
    EXPECT_EQ(World().Storage("Triggerless Shelf").Count(), 0);
}

TEST_F(RobotArm, BoxModelIsShownByPickUpAndHiddenByPutDown) {
    Start("Stack");
    auto& animator = World().Get<Corvanith::GameName::RoboticArmBoxAnimator>("Arm");
    engine::GameObject& box = World().Object("Arm Box Model");
    EXPECT_FALSE(box.activeSelf());
    animator.PickUp();
    EXPECT_TRUE(box.activeSelf());
    animator.PutDown();
    EXPECT_FALSE(box.activeSelf());
}

}  // namespace
}  // namespace robottest
