// The demonstration truck: its state machine exists from start-up and nothing moves it out of
// IDLE.

#include <gtest/gtest.h>

#include "game/actors/DemoTruck.h"
#include "game/actors/support/RobotWorld.h"

namespace robottest {
namespace {

using Corvanith::GameName::DemoTruck;

TEST_F(RobotFixture, DemoTruckEntersIdleAtStartUpAndStaysThere) {
    Start("Truck");
    DemoTruck& truck = World().Get<DemoTruck>("Demo Truck");
    EXPECT_EQ(truck.GetStateMachine(), nullptr);
    World().Frame();
    ASSERT_NE(truck.GetStateMachine(), nullptr);
    EXPECT_TRUE(truck.GetStateMachine()->IsState(DemoTruck::TruckState::IDLE));
    World().RunFor(5.0);
    EXPECT_TRUE(truck.GetStateMachine()->IsState(DemoTruck::TruckState::IDLE));
    EXPECT_EQ(truck.GetStateMachine()->GetLastState(), -1);  // no transition after the first
    EXPECT_NEAR(truck.GetStateMachine()->GetStateTime(), 5.0f, 1e-3f);
}

}  // namespace
}  // namespace robottest
