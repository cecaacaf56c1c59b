// The trigger volumes around zones: TriggerNotifyZone forwards the player's entries and exits
// to its zone, UpgradeZone raises the upgrade event once per entry of the player.

#include <gtest/gtest.h>

#include "engine/math/Vector3.h"
#include "game/economy/GameplayEvents.h"
#include "game/zones/DisposeZone.h"
#include "game/zones/TriggerNotifyZone.h"
#include "game/zones/support/ZonesWorld.h"

namespace zonestest {
namespace {

using namespace Corvanith::GameName;

class ZonesTriggers : public ZonesFixture {
protected:
    void SetUp() override {
        Start("Zones");
        World().RunFor(0.1);
    }
    // Puts a body at a place and lets the physics steps see it there.
    void Move(const char* who, const char* where) {
        World().Object(who).transform().SetPosition(World().Object(where).transform().position());
        World().RunFor(0.1);
    }
    void Away(const char* who) {
        World().Object(who).transform().SetPosition(engine::Vector3{0, 0, 60});
        World().RunFor(0.1);
    }
};

TEST_F(ZonesTriggers, NotifyForwardsThePlayersEntryAndExitToTheZoneAbove) {
    auto& zone = World().Get<DisposeZone>("Notify Zone");
    auto& sensor = World().Get<TriggerNotifyZone>("Sensor");
    EXPECT_EQ(sensor.Zone(), nullptr);
    Move("Visitor", "Sensor");
    EXPECT_EQ(sensor.Zone(), &zone);
    EXPECT_TRUE(zone.PlayerInZone());
    Away("Visitor");
    EXPECT_FALSE(zone.PlayerInZone());
}

TEST_F(ZonesTriggers, NotifyIgnoresOtherBodiesAndDoesNotEvenLookForItsZone) {
    auto& zone = World().Get<DisposeZone>("Notify Zone");
    auto& sensor = World().Get<TriggerNotifyZone>("Sensor");
    Move("Cart", "Sensor");
    EXPECT_FALSE(zone.PlayerInZone());
    EXPECT_EQ(sensor.Zone(), nullptr);
}

TEST_F(ZonesTriggers, NotifyKeepsTheZoneItFoundFirst) {
    auto& zone = World().Get<DisposeZone>("Notify Zone");
    auto& sensor = World().Get<TriggerNotifyZone>("Sensor");
    Move("Visitor", "Sensor");
    Away("Visitor");
    // A zone that appears nearer afterwards is not picked up.
    auto* nearer = World().Object("Sensor").AddComponent<DisposeZone>();
    ASSERT_NE(nearer, nullptr);
    Move("Visitor", "Sensor");
    EXPECT_EQ(sensor.Zone(), &zone);
    EXPECT_TRUE(zone.PlayerInZone());
    EXPECT_FALSE(nearer->PlayerInZone());
}

TEST_F(ZonesTriggers, UpgradeRaisesTheEventOncePerPlayerEntry) {
    int raised = 0;
    engine::EventConnection listening = GameplayEvents::UpgradeEvent.Connect([&] { ++raised; });
    Move("Cart", "Shop");
    EXPECT_EQ(raised, 0);
    Move("Visitor", "Shop");
    World().RunFor(0.5);  // staying inside raises nothing more
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(log_.Contains("Sending Event"));
    Away("Visitor");
    EXPECT_EQ(raised, 1);
    Move("Visitor", "Shop");
    EXPECT_EQ(raised, 2);
}

}  // namespace
}  // namespace zonestest
