// Items destroyed while a storage holds them or while they fly towards one: the slot they held
// must come free, and nothing above or behind them may be blocked.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "game/logistics/TransferTrigger.h"
#include "game/logistics/TransportableStorage.h"
#include "game/logistics/support/ItemCensus.h"
#include "game/logistics/support/LogisticsWorld.h"

namespace logisticstest {
namespace {

using Corvanith::GameName::TransferTrigger;
using Corvanith::GameName::Transportable;
using Corvanith::GameName::TransportableStorage;
using DataObjects::ItemType;

class LogisticsDeadItems : public LogisticsFixture {
protected:
    TransportableStorage& Storage(const char* name) { return World().Get<TransportableStorage>(name); }
    TransferTrigger& Trigger(const char* name) { return World().Get<TransferTrigger>(name); }
    std::vector<Transportable*> Fill(TransportableStorage& s, int count) {
        std::vector<Transportable*> items;
        for (int i = 0; i < count; ++i) {
            Transportable& item = World().SpawnItem(ItemType::Box);
            item.gameObject().SetName(s.Name() + " crate " + std::to_string(i));
            EXPECT_TRUE(s.Add(&item));
            items.push_back(&item);
        }
        return items;
    }
    void ExpectCensusOk() {
        const CensusReport census = TakeCensus(World().Engine());
        EXPECT_TRUE(census.Ok()) << census.Describe();
    }
};

// Which of the four stored items (bottom first) is destroyed.
struct Doomed {
    const char* name;
    int index;
};

TEST_F(LogisticsDeadItems, AnItemDestroyedInAFullStackFreesItsSlot) {
    for (const Doomed d : {Doomed{"bottom", 0}, Doomed{"middle", 2}, Doomed{"top", 3}}) {
        SCOPED_TRACE(d.name);
        Start("Transfer");
        World().Frame();
        TransportableStorage& bin = Storage("Bin");  // capacity 4
        const std::vector<Transportable*> items = Fill(bin, 4);
        ASSERT_TRUE(bin.IsFull());
        std::vector<int> counts;
        bin.OnCountChanged.Add([&](int n) { counts.push_back(n); });

        engine::Destroy(&items[static_cast<std::size_t>(d.index)]->gameObject());
        for (int frame = 0; frame < 5; ++frame) World().Frame();  // physics steps have run since
        EXPECT_EQ(bin.Count(), 3);
        EXPECT_FALSE(bin.IsFull());
        EXPECT_EQ(counts, std::vector<int>{3}) << "displays hear of the lost item";
        for (Transportable* item : bin.Items()) EXPECT_NE(item, nullptr);
        // The live items close up: the bottom three slots, in their old order.
        std::vector<Transportable*> live;
        for (int i = 3; i >= 0; --i)
            if (i != d.index) live.push_back(items[static_cast<std::size_t>(i)]);
        EXPECT_EQ(bin.Items(), live);
        for (int slot = 0; slot < 3; ++slot)
            EXPECT_EQ(live[static_cast<std::size_t>(2 - slot)]->transform().localPosition(), bin.GetPosition(slot));

        Transportable& newcomer = World().SpawnItem(ItemType::Box);
        EXPECT_TRUE(bin.Add(&newcomer));
        EXPECT_EQ(bin.Count(), 4);
        ExpectCensusOk();
    }
}

// A destroyed item on top of a pickup point's source must not hide the live ones below it.
TEST_F(LogisticsDeadItems, ADestroyedTopItemDoesNotBlockThePickupPoint) {
    Start("Transfer");
    World().Frame();
    TransportableStorage& pallet = Storage("Pallet");
    TransportableStorage& visitor = Storage("Visitor");
    const std::vector<Transportable*> items = Fill(pallet, 2);
    engine::DestroyImmediate(&items[1]->gameObject());

    EXPECT_EQ(pallet.PeekNext(), items[0]);
    ASSERT_TRUE(Trigger("Pickup").TryTransfer(&visitor));
    for (int frame = 0; frame < 30; ++frame) World().Frame();
    EXPECT_EQ(visitor.Count(), 1);
    EXPECT_EQ(visitor.PeekNext(), items[0]);
    EXPECT_EQ(pallet.Count(), 0);
    EXPECT_EQ(pallet.Take(), nullptr);
    ExpectCensusOk();
}

// An item destroyed in the air towards a storage with one free slot gives the slot back.
TEST_F(LogisticsDeadItems, AnItemDestroyedInFlightGivesItsSlotBack) {
    Start("Transfer");
    World().Frame();
    TransportableStorage& bin = Storage("Bin");
    TransportableStorage& visitor = Storage("Visitor");
    bin._maxCapacity = 1;
    const std::vector<Transportable*> items = Fill(visitor, 2);
    TransferTrigger& drop = Trigger("Drop");
    ASSERT_TRUE(drop.TryTransfer(&visitor));
    ASSERT_TRUE(bin.IsFull());
    World().Frame();
    engine::Destroy(&items[1]->gameObject());
    for (int frame = 0; frame < 30; ++frame) World().Frame();

    EXPECT_TRUE(drop.Transfers().empty());
    EXPECT_EQ(bin.IncomingCount(), 0);
    EXPECT_FALSE(bin.IsFull());
    ASSERT_TRUE(drop.TryTransfer(&visitor)) << "the dead flight still holds the only slot";
    for (int frame = 0; frame < 30; ++frame) World().Frame();
    EXPECT_EQ(bin.Count(), 1);
    EXPECT_EQ(bin.PeekNext(), items[0]);
    ExpectCensusOk();
}

// Two flights into one storage, the first destroyed in the air: the second lands in slot 0.
TEST_F(LogisticsDeadItems, AFlightBehindADestroyedOneLandsInTheFreedSlot) {
    Start("Transfer");
    World().Frame();
    TransportableStorage& bin = Storage("Bin");
    TransportableStorage& visitor = Storage("Visitor");
    const std::vector<Transportable*> items = Fill(visitor, 2);
    TransferTrigger& drop = Trigger("Drop");
    ASSERT_TRUE(drop.TryTransfer(&visitor));  // items[1]
    ASSERT_TRUE(drop.TryTransfer(&visitor));  // items[0]
    EXPECT_EQ(bin.GetLocation(items[0]), bin.GetPosition(1));
    engine::DestroyImmediate(&items[1]->gameObject());
    EXPECT_EQ(bin.GetLocation(items[0]), bin.GetPosition(0));
    EXPECT_EQ(bin.IncomingCount(), 1);
    for (int frame = 0; frame < 30; ++frame) World().Frame();
    EXPECT_EQ(bin.Count(), 1);
    EXPECT_EQ(items[0]->transform().localPosition(), bin.GetPosition(0));
    ExpectCensusOk();
}

}  // namespace
}  // namespace logisticstest
