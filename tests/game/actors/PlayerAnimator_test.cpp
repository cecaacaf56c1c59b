// The player's animator driver: idle or running from the controller's velocity (with the
// engine's approximate zero), the run speed including vertical speed, and the carry layer
// following whichever carrying mechanism reported last.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/SceneBuilder.h"
#include "engine/loop/Engine.h"
#include "game/actors/MyCharacterController.h"
#include "game/actors/PlayerAnimatorController.h"
#include "game/actors/support/ActorsWorld.h"
#include "game/logistics/Transportable.h"
#include "game/logistics/TransportableStorage.h"

namespace actorstest {
namespace {

using Corvanith::GameName::MyCharacterController;
using Corvanith::GameName::PlayerAnimatorController;
using engine::Vector3;

// Each row gives the velocity set on the controller and what the animator must hold one frame
// later. The name becomes part of the test's name, so it must be unique and use only letters,
// digits and underscores.
struct VelocityCase {
    const char* name;
    Vector3 velocity;
    int value;
    float runSpeed;  // expected "RunSpeed" (starts at 0 and keeps its value while standing)
};

class ActorsAnimatorVelocity : public ActorsFixture, public ::testing::WithParamInterface<VelocityCase> {};

TEST_P(ActorsAnimatorVelocity, VelocityPicksTheStateAndTheRunSpeed) {
    auto& controller = World().Get<MyCharacterController>("Player");
    auto& animator = World().Get<engine::Animator>("Player");
    controller.SetEnabled(false);  // hold the velocity the test sets
    controller.SetVelocity(GetParam().velocity);
    World().Frame();
    EXPECT_EQ(animator.GetInteger("Value"), GetParam().value);
    // The tolerance has to stay below 0.00002, the smallest non-zero speed in the table; a wider
    // one would let "just_moving" pass with RunSpeed still at 0.
    EXPECT_NEAR(animator.GetFloat("RunSpeed"), GetParam().runSpeed, 1e-5f);
}

// The two tiny speeds lie on either side of the approximate zero. The creeping row is decided by
// Value alone, since 0.000001 would also be within the RunSpeed tolerance. Falling gives 3, not
// -3, because the speed is a length, and running gives sqrt(9 + 16) = 5.
INSTANTIATE_TEST_SUITE_P(Actors, ActorsAnimatorVelocity,
                         ::testing::Values(VelocityCase{"still", {0, 0, 0}, 0, 0.0f},
                                           VelocityCase{"creeping_counts_as_standing", {0, 0, 0.000001f}, 0, 0.0f},
                                           VelocityCase{"just_moving", {0, 0, 0.00002f}, 1, 0.00002f},
                                           VelocityCase{"falling", {0, -3, 0}, 1, 3.0f},
                                           VelocityCase{"running", {3, 0, 4}, 1, 5.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

class ActorsAnimatorCarry : public ActorsFixture {
protected:
    float Mask() {
        auto& animator = World().Get<engine::Animator>("Player");
        return animator.GetLayerWeight(animator.GetLayerIndex("Mask"));
    }
};

TEST_F(ActorsAnimatorCarry, LayerFollowsWhicheverCarrierReportedLast) {
    auto& stack = World().Get<Corvanith::GameName::TransportableStorage>("Player");
    auto& player = World().ThePlayer();
    EXPECT_FLOAT_EQ(Mask(), 0.0f) << "the animator's starting weight until the first report";
    stack.Add(World().Crate());
    stack.Add(World().Crate());
    EXPECT_FLOAT_EQ(Mask(), 1.0f);
    // The add has to come first: a remove at count 0 is refused and reports nothing, so the weight
    // would stay at 1.
    player.AddItem();
    player.RemoveItem();  // the count reports 0
    EXPECT_FLOAT_EQ(Mask(), 0.0f) << "off although the stack still holds two";
    EXPECT_EQ(stack.Count(), 2);
    stack.Take();  // the stack reports 1
    EXPECT_FLOAT_EQ(Mask(), 1.0f);
}

TEST_F(ActorsAnimatorCarry, CheckCapacityTable) {
    auto& driver = World().Get<PlayerAnimatorController>("Player");
    // The expected weights alternate 1, 0, 1, 0 from a start of 0, so each row has to change the
    // layer and none can pass on the previous row's result. Count 7 shows that the weight does not
    // grow with the count.
    const struct {
        int count;
        float weight;
    } cases[] = {{1, 1}, {-1, 0}, {7, 1}, {0, 0}};
    for (const auto& c : cases) {
        driver.CheckCapacity(c.count);
        EXPECT_FLOAT_EQ(Mask(), c.weight) << "count " << c.count;
    }
    EXPECT_FALSE(log_.Contains("Mask", engine::LogLevel::Warning));
}

TEST_F(ActorsAnimatorCarry, DisabledDriverStopsListening) {
    auto& driver = World().Get<PlayerAnimatorController>("Player");
    driver.SetEnabled(false);
    World().ThePlayer().AddItem();
    EXPECT_FLOAT_EQ(Mask(), 0.0f);
    driver.SetEnabled(true);
    // This second add brings the count to 2 and makes a new report. The weight is not checked
    // between enabling and adding, so the test leaves open whether enabling alone refreshes the
    // layer.
    World().ThePlayer().AddItem();
    EXPECT_FLOAT_EQ(Mask(), 1.0f);
}

}  // namespace
}  // namespace actorstest
