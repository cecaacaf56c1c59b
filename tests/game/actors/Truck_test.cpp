// The truck's trip: the gate opening at start-up, the one tween sequence that closes the gate,
// drives off along local z, clears the load, drives back and opens the gate, and which full
// signals start it. Times are counted from the full signal, in exact 1/64 s frames.

#include <string>

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/math/Vector3.h"
#include "game/actors/Truck.h"
#include "game/actors/support/TruckWorld.h"
#include "game/logistics/TransportableStorage.h"

namespace trucktest {
namespace {

using Corvanith::GameName::TransportableStorage;
using Corvanith::GameName::Truck;

constexpr float kTol = 1e-4f;

class TruckTrip : public TruckFixture {
protected:
    // Starts the scene and lets the start-up gate opening finish.
    TruckWorld& StartParked(const char* scene) {
        TruckWorld& world = Start(scene);
        world.Advance(1.0);
        return world;
    }
    std::size_t Sequences() { return World().Engine().tweens().ActiveSequenceCount(); }
};

TEST_F(TruckTrip, GateOpensAtStartUpOnItsYScaleWithTheDefaultCurve) {
    TruckWorld& world = Start("Truck");
    world.Advance(0.25);
    // Half-way through 0.5 s the default curve (out-quad) has covered three quarters.
    EXPECT_NEAR(world.GateY(), 0.25f, kTol);
    world.Advance(0.25);
    const engine::Vector3 scale = world.Object("Gate").transform().localScale();
    EXPECT_NEAR(scale.y, 0.0f, kTol);
    EXPECT_FLOAT_EQ(scale.x, 2.0f);  // only y moves
    EXPECT_FLOAT_EQ(scale.z, 0.5f);
    EXPECT_FALSE(world.TheTruck().IsEmptying());
    EXPECT_FLOAT_EQ(world.TruckZ(), 4.0f);
}

// The trip from local z 4 with the default away time, sampled at and around every step boundary.
TEST_F(TruckTrip, FullBedStartsTheSevenSecondTripAlongLocalZ) {
    TruckWorld& world = StartParked("Truck");
    Truck& truck = world.TheTruck();
    TransportableStorage& bed = world.Storage("Bed");
    world.Fill(bed, 4);  // the fourth add reports the bed full: the trip starts now
    ASSERT_TRUE(truck.IsEmptying());

    struct Checkpoint {
        double at;
        float z, gateY;
        int load;
        bool emptying, disabled;
    };
    const double e = TruckWorld::kStep;
    const Checkpoint timeline[] = {
        {0.25, 4.0f, 0.75f, 4, true, false},     // gate closing, out-quad
        {0.5, 4.0f, 1.0f, 4, true, false},       // gate closed
        {1.5, 4.0f, 1.0f, 4, true, false},       // the wait before driving off
        {2.5, -4.75f, 1.0f, 4, true, false},     // half-way through 2 s of out-cubic: 87.5 % of -10
        {3.5, -6.0f, 1.0f, 4, true, false},      // away: z0 - 10, load still on board
        {5.5 - e, -6.0f, 1.0f, 4, true, false},  // the last frame of the away time
        {5.5, -6.0f, 1.0f, 0, true, true},       // cleared; the bed is disabled
        {6.0, 2.75f, 1.0f, 0, true, true},       // half-way back (1 s, out-cubic)
        {6.5, 4.0f, 1.0f, 0, true, true},        // back at z0, gate opening from here
        {6.75, 4.0f, 0.25f, 0, true, true},      // gate half-way open
        {7.0 - e, 4.0f, 0.0f, 0, true, true},    // still emptying in the last frame
        {7.0, 4.0f, 0.0f, 0, false, false},      // loading again
    };
    double now = 0.0;
    for (const Checkpoint& c : timeline) {
        world.Advance(c.at - now);
        now = c.at;
        SCOPED_TRACE("at " + std::to_string(c.at) + " s");
        EXPECT_NEAR(world.TruckZ(), c.z, kTol);
        // The gate tween goes from 0 to 1: at 6.75 s it stands at 1 - 0.75 and at 7 - 1/64 s
        // within a hair of 0.
        EXPECT_NEAR(world.GateY(), c.gateY, c.at == 7.0 - e ? 1e-3f : kTol);
        EXPECT_EQ(bed.Count(), c.load);
        EXPECT_EQ(truck.LoadCount(), c.load);
        EXPECT_EQ(truck.IsEmptying(), c.emptying);
        EXPECT_EQ(bed.Disabled, c.disabled);
    }
    EXPECT_EQ(truck.ItemsCarriedAway(), 4);
    // Only local z moved: the road's offset and the other axes are untouched.
    const engine::Vector3 world_pos = world.Object("Truck").transform().position();
    EXPECT_FLOAT_EQ(world_pos.z, 24.0f);
    EXPECT_FLOAT_EQ(world_pos.x, 0.0f);
    EXPECT_FLOAT_EQ(world_pos.y, 0.0f);
    EXPECT_EQ(Sequences(), 0u);
}

TEST_F(TruckTrip, NotFullNeverStartsATrip) {
    TruckWorld& world = StartParked("Truck");
    Truck& truck = world.TheTruck();
    world.Fill(world.Storage("Bed"), 2);
    truck.OnTruckFull(false);
    EXPECT_FALSE(truck.IsEmptying());
    for (int i = 0; i < 8; ++i) {
        world.Advance(1.0);
        truck.OnTruckFull(false);
        EXPECT_FALSE(truck.IsEmptying());
        EXPECT_FLOAT_EQ(world.TruckZ(), 4.0f);
    }
    EXPECT_EQ(world.Storage("Bed").Count(), 2);
    EXPECT_EQ(truck.ItemsCarriedAway(), 0);
    EXPECT_EQ(Sequences(), 0u);
}

TEST_F(TruckTrip, FullSignalDuringATripIsIgnoredAndOneAfterItStartsTheNext) {
    TruckWorld& world = StartParked("Truck");
    Truck& truck = world.TheTruck();
    truck.OnTruckFull(true);
    world.Advance(3.0);
    truck.OnTruckFull(true);  // mid drive-off
    world.Advance(0.5);
    EXPECT_EQ(Sequences(), 1u);
    EXPECT_NEAR(world.TruckZ(), -6.0f, kTol);  // a second trip would have taken over the z tween
    world.Advance(3.5);
    EXPECT_FALSE(truck.IsEmptying());
    EXPECT_NEAR(world.TruckZ(), 4.0f, kTol);

    world.Advance(7 * TruckWorld::kStep);  // 7.11 s after the first signal
    truck.OnTruckFull(true);
    EXPECT_TRUE(truck.IsEmptying());
    world.Advance(3.5);
    EXPECT_NEAR(world.TruckZ(), -6.0f, kTol);
    world.Advance(3.5);
    EXPECT_NEAR(world.TruckZ(), 4.0f, kTol);
    EXPECT_FALSE(truck.IsEmptying());
}

// The sequence's first step runs only at the frame's tween pass; a second full signal before
// it (another landing, the bed's periodic re-announcement) must not start a second trip.
TEST_F(TruckTrip, TwoFullSignalsInOneFrameStartOneTrip) {
    TruckWorld& world = StartParked("Truck");
    world.TheTruck().OnTruckFull(true);
    world.TheTruck().OnTruckFull(true);
    world.Advance(TruckWorld::kStep);
    EXPECT_EQ(Sequences(), 1u);
}

TEST_F(TruckTrip, ZeroAwayTimeClearsTheLoadOnArrivalAtTheFarEnd) {
    TruckWorld& world = StartParked("NoWait");
    TransportableStorage& bed = world.Storage("Bed");
    world.Fill(bed, 4);
    world.Advance(3.5 - TruckWorld::kStep);
    EXPECT_GT(world.TruckZ(), -6.0f);
    EXPECT_EQ(bed.Count(), 4);
    world.Advance(TruckWorld::kStep);
    EXPECT_NEAR(world.TruckZ(), -6.0f, kTol);
    EXPECT_EQ(bed.Count(), 0);
    EXPECT_EQ(world.TheTruck().ItemsCarriedAway(), 4);
    world.Advance(1.5);  // back (1 s) and gate open (0.5 s): 5 s in all
    EXPECT_NEAR(world.TruckZ(), 4.0f, kTol);
    EXPECT_FALSE(world.TheTruck().IsEmptying());
}

// A disabled truck listens to nothing; enabled again it listens once.
TEST_F(TruckTrip, ListensToItsBedOnlyWhileEnabled) {
    TruckWorld& world = StartParked("Truck");
    Truck& truck = world.TheTruck();
    TransportableStorage& bed = world.Storage("Bed");
    truck.SetEnabled(false);
    world.Fill(bed, 4);
    world.Advance(3.0);  // the bed re-announces itself full meanwhile
    EXPECT_FALSE(truck.IsEmptying());
    EXPECT_EQ(bed.OnCapacityMax.ListenerCount(), 0u);
    truck.SetEnabled(true);
    truck.SetEnabled(false);
    truck.SetEnabled(true);
    EXPECT_EQ(bed.OnCapacityMax.ListenerCount(), 1u);
    world.Advance(2.0);  // the next re-announcement starts the trip
    EXPECT_TRUE(truck.IsEmptying());
}

TEST_F(TruckTrip, TruckWithoutBedOrGateLogsAndStillKeepsItsTimings) {
    TruckWorld& world = Start("Lonely");
    world.Advance(0.1);
    EXPECT_EQ(LogCount("Truck needs a TransportableStorage in _storage", engine::LogLevel::Error), 1u);
    EXPECT_EQ(LogCount("Truck needs a gate object in m_gate", engine::LogLevel::Error), 1u);
    Truck& truck = world.Get<Truck>("Bare Truck");
    truck.OnTruckFull(true);
    world.Advance(3.5);
    EXPECT_NEAR(world.Object("Bare Truck").transform().localPosition().z, -6.0f, kTol);
    world.Advance(3.5 - TruckWorld::kStep);
    EXPECT_TRUE(truck.IsEmptying());
    world.Advance(TruckWorld::kStep);
    EXPECT_FALSE(truck.IsEmptying());
    EXPECT_EQ(truck.LoadCount(), 0);
}

}  // namespace
}  // namespace trucktest
