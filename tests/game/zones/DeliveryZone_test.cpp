// Delivery zones: which offers are accepted, what is paid into the pile, and what callbacks,
// notifications and delivered events each offer produces.

#include <string>

#include <gtest/gtest.h>

#include "game/economy/GameplayEvents.h"
#include "game/logistics/MoneyPile.h"
#include "game/zones/DeliveryZone.h"
#include "game/zones/OffloadArea.h"
#include "game/zones/support/ZonesWorld.h"

namespace zonestest {
namespace {

using namespace Corvanith::GameName;
using DataObjects::ItemType;

class ZonesDelivery : public ZonesFixture {};

// Catalogue values: Box 10, ProcessedBox 25, Product1 40.
struct Offer {
    const char* zone;
    int gateCount;  // items put into the gate offload area first
    ItemType type;
    bool result;
    const char* trace;  // callback results ('T'/'F'), 'n' OnItemReceive, 'd' delivered, 's' sold event
    int paid;
};

TEST_F(ZonesDelivery, AcceptanceAndPaymentFollowTheTable) {
    const Offer offers[] = {
        // No list and no offload area: everything is taken and paid.
        {"Delivery Any", 0, ItemType::Box, true, "ndsT", 10},
        {"Delivery Any", 0, ItemType::Product1, true, "ndsT", 40},
        // A list restricts the types.
        {"Delivery Listed", 0, ItemType::ProcessedBox, true, "ndsT", 25},
        {"Delivery Listed", 0, ItemType::Box, false, "F", 0},
        // A watched offload area decides alone: empty refuses even a listed type, one item
        // admits even an unlisted one.
        {"Delivery Gated", 0, ItemType::ProcessedBox, false, "F", 0},
        {"Delivery Gated", 1, ItemType::Box, true, "ndsT", 10},
        {"Delivery Gated", 1, ItemType::Product1, true, "ndsT", 40},
        // A robot-served zone pays for a refused offer too, after telling the refusal.
        {"Delivery Robot", 0, ItemType::Box, true, "FsT", 10},
        {"Delivery Robot", 0, ItemType::ProcessedBox, true, "ndsT", 25},
        // An offload reference to an object without a counted storage is no gate.
        {"Delivery Plain", 0, ItemType::Product1, true, "ndsT", 40},
    };
    for (const Offer& o : offers) {
        SCOPED_TRACE(std::string(o.zone) + " type " + std::string(DataObjects::Name(o.type)));
        Start("Zones");
        auto& zone = World().Get<DeliveryZone>(o.zone);
        auto& pile = World().Get<MoneyPile>("Pile");
        for (int i = 0; i < o.gateCount; ++i) World().Get<OffloadArea>("Gate").AddItem();
        std::string trace;
        engine::EventConnection received = zone.OnItemReceive().Connect([&] { trace += 'n'; });
        engine::EventConnection delivered = GameplayEvents::ItemDeliveredEvent.Connect([&] { trace += 'd'; });
        int soldFor = 0;
        engine::EventConnection sold = GameplayEvents::ItemSoldEvent.Connect([&](int value) {
            trace += 's';
            soldFor += value;
        });
        EXPECT_EQ(zone.ReceiveItem(o.type, [&](bool ok) { trace += ok ? 'T' : 'F'; }), o.result);
        EXPECT_EQ(trace, o.trace);
        EXPECT_EQ(pile.MoneyCount(), o.paid);
        EXPECT_EQ(soldFor, o.paid);
    }
}

TEST_F(ZonesDelivery, ABeltExitWithoutCallbackIsPaidAndTheGateIsNeverEmptied) {
    Start("Zones");
    auto& zone = World().Get<DeliveryZone>("Delivery Gated");
    auto& gate = World().Get<OffloadArea>("Gate");
    auto& pile = World().Get<MoneyPile>("Pile");
    gate.AddItem();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(zone.ReceiveItem(ItemType::ProcessedBox, nullptr));
    EXPECT_EQ(pile.MoneyCount(), 75);
    EXPECT_EQ(gate.CurrentCapacity(), 1);
    EXPECT_EQ(zone.itemStorage(), &gate);
}

// A belt freezes on CanReceiveItem, so it must answer what ReceiveItem will do: with a watched
// gate, the gate decides for every type; without one, the accepted-types list does.
TEST_F(ZonesDelivery, TheAcceptanceTestAnswersWhatReceivingWillDo) {
    Start("Zones");
    auto& zone = World().Get<DeliveryZone>("Delivery Gated");
    for (ItemType type : {ItemType::ProcessedBox, ItemType::Box}) {
        EXPECT_FALSE(zone.CanReceiveItem(type)) << "an empty gate refuses " << DataObjects::Name(type);
        EXPECT_EQ(zone.CanReceiveItem(type), zone.ReceiveItem(type, nullptr));
    }
    World().Get<OffloadArea>("Gate").AddItem();
    for (ItemType type : {ItemType::ProcessedBox, ItemType::Box}) {
        EXPECT_TRUE(zone.CanReceiveItem(type)) << "a holding gate takes " << DataObjects::Name(type);
        EXPECT_EQ(zone.CanReceiveItem(type), zone.ReceiveItem(type, nullptr));
    }
    auto& listed = World().Get<DeliveryZone>("Delivery Listed");
    EXPECT_EQ(listed.CanReceiveItem(ItemType::Box), listed.ReceiveItem(ItemType::Box, nullptr));
    EXPECT_TRUE(World().Get<DeliveryZone>("Delivery Any").CanReceiveItem(ItemType::Product4));
}

TEST_F(ZonesDelivery, ATypeMissingFromTheCatalogueIsAcceptedButNotPaid) {
    Start("Zones");
    auto& zone = World().Get<DeliveryZone>("Delivery Any");
    EXPECT_TRUE(zone.ReceiveItem(ItemType::Product4, nullptr));
    EXPECT_EQ(World().Get<MoneyPile>("Pile").MoneyCount(), 0);
    EXPECT_TRUE(log_.Contains("Product4", engine::LogLevel::Error));
}

TEST_F(ZonesDelivery, TheRobotSwitchTurnsPayingForRefusalsOnAndOff) {
    Start("Zones");
    auto& zone = World().Get<DeliveryZone>("Delivery Listed");
    auto& pile = World().Get<MoneyPile>("Pile");
    zone.SetUseRobot(true);
    EXPECT_TRUE(zone.UseRobot());
    EXPECT_TRUE(zone.ReceiveItem(ItemType::Box, nullptr));
    zone.SetUseRobot(false);
    EXPECT_FALSE(zone.ReceiveItem(ItemType::Box, nullptr));
    EXPECT_EQ(pile.MoneyCount(), 10);
}

}  // namespace
}  // namespace zonestest
