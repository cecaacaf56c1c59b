// Pickup, drop and conveyor drop zones: which offers they take, what they change and in which
// order callbacks and notifications arrive.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/zones/ConveyorDropZone.h"
#include "game/zones/DisposeZone.h"
#include "game/zones/DropZone.h"
#include "game/zones/GeneratorBase.h"
#include "game/zones/PickupZone.h"
#include "game/zones/SingleItemStorage.h"
#include "game/zones/support/TestMover.h"
#include "game/zones/support/ZonesWorld.h"

namespace zonestest {
namespace {

using namespace Corvanith::GameName;
using DataObjects::ItemType;

// Zones are driven through their offer and extract calls, and the outcome is read from the return
// value, the storage or belt behind the zone, and a shared trace string. Because callbacks and
// notifications append to the same string, one comparison checks both the result and the order:
// "nT" means announced first, then called back with true. Notifications show up only in tests that
// connect a listener, and a test clears the trace when it needs to judge the next offer alone.
class ZonesExchange : public ZonesFixture {
protected:
    void SetUp() override { Start("Zones"); }

    // Records callback results ('T'/'F') and notifications ('n') in the order they happen.
    std::string trace_;
    // The returned function captures the fixture, so it must not be called after the test has
    // ended.
    std::function<void(bool)> Callback() {
        return [this](bool ok) { trace_ += ok ? 'T' : 'F'; };
    }
};

TEST_F(ZonesExchange, PickupGivesWhileTheStorageHoldsItemsAndTheSourceForever) {
    auto& pickup = World().Get<PickupZone>("Stock");
    auto& stock = World().Get<GeneratorBase>("Stock");
    engine::EventConnection heard = pickup.OnItemExtract().Connect([this] { trace_ += 'n'; });
    EXPECT_EQ(pickup.Storage(), &stock);
    EXPECT_FALSE(pickup.CanExtractItem());
    EXPECT_FALSE(pickup.ExtractItem(Callback()));
    EXPECT_EQ(trace_, "F");

    stock.AddItem();
    EXPECT_TRUE(pickup.CanExtractItem());
    trace_.clear();
    EXPECT_TRUE(pickup.ExtractItem(Callback()));
    EXPECT_EQ(trace_, "nT");
    EXPECT_EQ(stock.CurrentCapacity(), 0);

    auto& sourcePickup = World().Get<PickupZone>("Source Pickup");
    EXPECT_EQ(sourcePickup.AcceptedItemType(), ItemType::ProcessedBox);
    // CanExtractItem goes by the count and so says no here, yet the extractions below succeed. A
    // caller that asks first would never take anything from such a source.
    EXPECT_FALSE(sourcePickup.CanExtractItem());  // the source always reports 0 items
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(sourcePickup.ExtractItem(nullptr));
}

TEST_F(ZonesExchange, DropTakesOnlyItsStorageTypeWhileThereIsRoom) {
    auto& bin = World().Get<DropZone>("Bin");
    auto& stock = World().Get<GeneratorBase>("Stock");
    engine::EventConnection heard = bin.OnItemReceive().Connect([this] { trace_ += 'n'; });
    struct Offer {
        ItemType type;
        bool accepted;
        int countAfter;
    };
    // The rows share one storage, so their order matters: the wrong type is offered while there is
    // still room, and the last Box finds the two places taken.
    const Offer offers[] = {
        {ItemType::ProcessedBox, false, 0},  // room, wrong type
        {ItemType::Box, true, 1},
        {ItemType::Box, true, 2},
        {ItemType::Box, false, 2},  // full
    };
    for (const Offer& o : offers) {
        trace_.clear();
        // Asked before the offer is made, because an accepted item changes the answer: after the
        // second Box the storage is full.
        EXPECT_EQ(bin.CanReceiveItem(o.type), o.accepted);
        EXPECT_EQ(bin.ReceiveItem(o.type, Callback()), o.accepted);
        EXPECT_EQ(trace_, o.accepted ? "nT" : "F");
        EXPECT_EQ(stock.CurrentCapacity(), o.countAfter);
    }
}

TEST_F(ZonesExchange, ZonesWithoutStorageRefuseOrGiveNothing) {
    auto& bin = World().Get<DropZone>("Bin");
    auto& pickup = World().Get<PickupZone>("Stock");
    bin.InitializeReceiver(nullptr);
    pickup.InitializeExtractor(nullptr);
    EXPECT_FALSE(bin.ReceiveItem(ItemType::Box, Callback()));
    EXPECT_FALSE(pickup.ExtractItem(Callback()));
    // A zone without storage still reports the refusal through the callback, once for each call.
    EXPECT_EQ(trace_, "FF");
}

TEST_F(ZonesExchange, InitializeReplacesTheStorageTheZoneWorksOn) {
    auto& bin = World().Get<DropZone>("Bin");
    auto& source = World().Get<SingleItemStorage>("Source");
    bin.InitializeReceiver(&source);
    // The source's maximum of 1 leaves room, but it refuses every add.
    EXPECT_TRUE(bin.CanReceiveItem(ItemType::ProcessedBox));
    // A yes from CanReceiveItem covers type and room only. The storage has the last word on the
    // add, and its refusal reaches the callback as false.
    EXPECT_FALSE(bin.ReceiveItem(ItemType::ProcessedBox, Callback()));
    EXPECT_EQ(trace_, "F");
}

// The order is the reverse of the drop zone's: "Tn" here, "nT" there. Code that reacts to both
// signals cannot assume one order for all zones.
TEST_F(ZonesExchange, ConveyorDropPutsTheBeltInputOnTheBeltAndCallsBackBeforeAnnouncing) {
    auto& drop = World().Get<ConveyorDropZone>("Belt Drop");
    auto& belt = World().Get<TestMover>("Belt");
    engine::EventConnection heard = drop.OnItemReceive().Connect([this] { trace_ += 'n'; });
    EXPECT_EQ(drop.ItemMover(), &belt);
    EXPECT_EQ(drop.Storage(), nullptr);

    EXPECT_TRUE(drop.CanReceiveItem(ItemType::Box));
    EXPECT_TRUE(drop.ReceiveItem(ItemType::Box, Callback()));
    EXPECT_EQ(trace_, "Tn");

    // A refusing belt leaves the callback uncalled.
    trace_.clear();
    // Refused for its type, as the belt takes Box; the next offers have the right type but meet a
    // stuck belt. In both cases the return value is the only sign of refusal, so a caller waiting
    // for the callback would wait forever.
    EXPECT_FALSE(drop.ReceiveItem(ItemType::ProcessedBox, Callback()));
    belt.stuck = true;
    EXPECT_FALSE(drop.CanReceiveItem(ItemType::Box));
    EXPECT_FALSE(drop.ReceiveItem(ItemType::Box, Callback()));
    EXPECT_EQ(trace_, "");
    EXPECT_EQ(belt.inserted, std::vector<ItemType>{ItemType::Box});
}

TEST_F(ZonesExchange, ConveyorDropWithAStorageAnswersByTheStorageType) {
    auto& drop = World().Get<ConveyorDropZone>("Belt Drop");
    auto& belt = World().Get<TestMover>("Belt");
    belt.stuck = true;
    // Once a storage is set, CanReceiveItem stops asking the belt. It then accepts ProcessedBox,
    // which the belt does not take, and rejects Box, which it does.
    drop.InitializeReceiver(&World().Get<SingleItemStorage>("Source"));
    EXPECT_TRUE(drop.CanReceiveItem(ItemType::ProcessedBox));
    EXPECT_FALSE(drop.CanReceiveItem(ItemType::Box));
    // Reception still goes to the belt, which is stuck.
    EXPECT_FALSE(drop.ReceiveItem(ItemType::ProcessedBox, Callback()));
}

TEST_F(ZonesExchange, ConveyorDropWithoutABeltTakesNothing) {
    auto& loose = World().Get<ConveyorDropZone>("Loose Drop");
    EXPECT_EQ(loose.ItemMover(), nullptr);
    EXPECT_FALSE(loose.CanReceiveItem(ItemType::Box));
    EXPECT_FALSE(loose.ReceiveItem(ItemType::Box, Callback()));
    // As with a refusing belt, a missing one leaves the callback uncalled.
    EXPECT_EQ(trace_, "");
}

TEST_F(ZonesExchange, DisposeTakesEverythingWithoutACallbackToo) {
    auto& dispose = World().Get<DisposeZone>("Dispose");
    for (ItemType t : {ItemType::Box, ItemType::Product4}) {
        EXPECT_TRUE(dispose.CanReceiveItem(t));
        EXPECT_TRUE(dispose.ReceiveItem(t, Callback()));
        EXPECT_TRUE(dispose.ReceiveItem(t, nullptr));
    }
    // Four offers were accepted but only the two with a callback leave a mark.
    EXPECT_EQ(trace_, "TT");
}

}  // namespace
}  // namespace zonestest
