// Stacked storage: the slot layout, the order of its events, the incoming announcements and the
// ways its capacity is set.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/LogLevel.h"
#include "engine/scene/Grid.h"
#include "game/logistics/TransportableStorage.h"
#include "game/logistics/support/LogisticsWorld.h"

namespace logisticstest {
namespace {

using Corvanith::GameName::Transportable;
using Corvanith::GameName::TransportableStorage;
using DataObjects::ItemType;

// Works on storages directly, with no trigger involved: loose items are added, announced, taken or
// cleared, and the result is read back from slot positions, counts and events. Record subscribes
// to a storage and writes its events into the shared events_ list, so it is called once the set-up
// is done, or the set-up would show in the list. SetUp runs no frame; the tests that need one step
// the world themselves.
class LogisticsStorage : public LogisticsFixture {
protected:
    void SetUp() override { Start("Storage"); }
    TransportableStorage& Storage(const char* name) { return World().Get<TransportableStorage>(name); }
    Transportable* Item() { return &World().SpawnItem(ItemType::Box); }

    // Records the storage's events as short strings in the order they are raised.
    void Record(TransportableStorage& s) {
        // The handlers share one list, which makes the order between different events visible.
        // Recording the same storage twice without clearing its handlers would list each event
        // twice.
        s.OnCapacityMax.Add([this](bool full) { events_.push_back(full ? "max(true)" : "max(false)"); });
        s.OnCountChanged.Add([this](int n) { events_.push_back("count(" + std::to_string(n) + ")"); });
        s.OnIncomingAdded.Add([this](int n) { events_.push_back("incoming(" + std::to_string(n) + ")"); });
        s.OnItemAdded.Add([this](Transportable*) { events_.push_back("added"); });
        s.OnItemTaken.Add([this](Transportable*) { events_.push_back("taken"); });
    }
    std::vector<std::string> events_;
};

struct SlotCase {
    int index;
    engine::Vector3Int cell;
};

TEST_F(LogisticsStorage, SlotsFillColumnsThenRowsThenLayers) {
    // Layout (2, 3) on a unit grid: the slot's cell centre.
    TransportableStorage& shelf = Storage("Shelf");
    // A layer holds 2 columns along x and 3 rows along z, six slots. Slot 5 is column 5 % 2 = 1
    // and row 5 / 2 = 2, centred at (1.5, 0.5, 2.5); slot 6 starts the next layer up.
    const SlotCase cases[] = {{0, {0, 0, 0}}, {1, {1, 0, 0}}, {2, {0, 0, 1}}, {5, {1, 0, 2}}, {6, {0, 1, 0}}};
    for (const SlotCase& c : cases) {
        const engine::Vector3 expected{c.cell.x + 0.5f, c.cell.y + 0.5f, c.cell.z + 0.5f};
        EXPECT_EQ(shelf.GetPosition(c.index), expected) << "slot " << c.index;
    }
}

// Heights are cell centres: with cells 0.5 high and one slot per layer, slot 3 lies at 3 * 0.5 +
// 0.25 = 1.75. Without a grid there is no half-cell offset, so slot 3 lies at exactly 3.
TEST_F(LogisticsStorage, SlotHeightsFollowTheCellAndNoGridStacksOneUnitPerSlot) {
    EXPECT_FLOAT_EQ(Storage("Tall").GetPosition(0).y, 0.25f);
    EXPECT_FLOAT_EQ(Storage("Tall").GetPosition(3).y, 1.75f);
    EXPECT_EQ(Storage("Pallet").GetPosition(3), (engine::Vector3{0, 3, 0}));
}

TEST_F(LogisticsStorage, StoredItemsSitInTheirSlotsBottomFirst) {
    TransportableStorage& shelf = Storage("Shelf");
    std::vector<Transportable*> added;
    for (int i = 0; i < 3; ++i) {
        added.push_back(Item());
        ASSERT_TRUE(shelf.Add(added.back()));
    }
    // Checked after the last add, so it also shows that later items don't shift the earlier ones.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(added[i]->transform().parent(), &shelf.transform());
        EXPECT_EQ(added[i]->transform().localPosition(), shelf.GetPosition(i));
    }
    EXPECT_EQ(shelf.Items().front(), added.back());  // top first
}

TEST_F(LogisticsStorage, AddEventsAndTheFifthAddIntoFourSlotsFails) {
    TransportableStorage& pallet = Storage("Pallet");
    Record(pallet);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(pallet.Add(Item()));
    // The capacity state is announced on each successful add, changed or not, and comes before the
    // item and the new count. It turns true with the fourth item. The refused fifth add raises
    // nothing and leaves the item without a parent.
    const std::vector<std::string> expected{"max(false)", "added", "count(1)", "max(false)", "added", "count(2)",
                                            "max(false)", "added", "count(3)", "max(true)",  "added", "count(4)"};
    EXPECT_EQ(events_, expected);
    events_.clear();
    Transportable* extra = Item();
    EXPECT_FALSE(pallet.Add(extra));
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(pallet.Count(), 4);
    EXPECT_EQ(extra->transform().parent(), nullptr);
}

TEST_F(LogisticsStorage, TakeFromExactlyFullAnnouncesNotFullBeforeTheItemLeaves) {
    struct Case {
        int stored;
        std::vector<std::string> events;
    };
    // Leaving the full state is announced first, while the item is still stored. From 3 of 4 the
    // state does not change, and a take then says nothing about it, although an add would.
    const Case cases[] = {
        {4, {"max(false)", "taken", "count(3)"}},
        {3, {"taken", "count(2)"}},
    };
    for (const Case& c : cases) {
        TransportableStorage& pallet = Storage("Pallet");
        while (pallet.Count() > 0) pallet.Take();
        for (int i = 0; i < c.stored; ++i) pallet.Add(Item());
        // Comes after the fill, so that the list holds the events of the take alone.
        Record(pallet);
        Transportable* top = pallet.PeekNext();
        const engine::Vector3 world = top->transform().position();
        EXPECT_EQ(pallet.Take(), top);
        EXPECT_EQ(events_, c.events) << c.stored << " stored";
        EXPECT_EQ(top->transform().parent(), nullptr);
        EXPECT_EQ(top->transform().position(), world);  // detached where it lay
        events_.clear();
        // The next case uses the same pallet without a restart. Handlers left on it would record
        // its events a second time.
        pallet.OnCapacityMax.Clear();
        pallet.OnCountChanged.Clear();
        pallet.OnIncomingAdded.Clear();
        pallet.OnItemAdded.Clear();
        pallet.OnItemTaken.Clear();
    }
    Record(Storage("Endless"));
    // Taking from an empty storage gives null and raises no event.
    EXPECT_EQ(Storage("Endless").Take(), nullptr);
    EXPECT_TRUE(events_.empty());
}

TEST_F(LogisticsStorage, AnnouncedItemsCountTowardsFullAndKeepTheirSlot) {
    TransportableStorage& pallet = Storage("Pallet");
    for (int i = 0; i < 3; ++i) pallet.Add(Item());
    Transportable* flying = Item();
    Transportable* later = Item();
    Record(pallet);
    pallet.RegisterIncoming(flying);
    EXPECT_EQ(events_, (std::vector<std::string>{"incoming(1)"}));
    EXPECT_TRUE(pallet.IsFull());
    // This count includes the stored items, 3 + 1, while the event above carried the announced
    // ones alone.
    EXPECT_EQ(pallet.IncomingCount(), 4);
    EXPECT_EQ(pallet.GetLocation(flying), pallet.GetPosition(3));
    EXPECT_EQ(pallet.GetLocation(later), pallet.GetPosition(4));  // unannounced: above the announced
    // Three items are stored, but the announcement holds the fourth slot, so another item is
    // refused. The announced one gets in, and its announcement is used up by the add.
    EXPECT_FALSE(pallet.Add(later));
    EXPECT_TRUE(pallet.Add(flying));
    EXPECT_FALSE(pallet.IsIncoming(flying));
    EXPECT_EQ(pallet.Count(), 4);
}

TEST_F(LogisticsStorage, AnnouncingTwiceIsLoggedAndIgnored) {
    TransportableStorage& pallet = Storage("Pallet");
    Transportable* item = Item();
    item->gameObject().SetName("Crate 7");
    pallet.RegisterIncoming(item);
    pallet.RegisterIncoming(item);
    EXPECT_TRUE(log_.Contains("Trying to insert item Crate 7 twice!", engine::LogLevel::Error));
    // The second announcement must not claim another slot, or one flight would block two places.
    EXPECT_EQ(pallet.IncomingCount(), 1);
}

TEST_F(LogisticsStorage, UnlimitedNeverFullAndMakesNoMarkers) {
    TransportableStorage& endless = Storage("Endless");
    for (int i = 0; i < 50; ++i) ASSERT_TRUE(endless.Add(Item()));
    EXPECT_FALSE(endless.IsFull());
    EXPECT_EQ(endless.transform().Find("Grid 0"), nullptr);
}

// The capacity is 12, so the markers run from 0 to 11, and each looked-up name is a child of the
// grid and not of the storage.
TEST_F(LogisticsStorage, MarkersOnePerCapacitySlotUnderTheGrid) {
    TransportableStorage& shelf = Storage("Shelf");
    shelf.Add(Item());
    engine::Transform* grid = shelf.transform().Find("Shelf Grid");
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(grid->Find("Grid 11"), nullptr);
    EXPECT_EQ(grid->Find("Grid 12"), nullptr);
    EXPECT_EQ(grid->Find("Grid 5")->localPosition(), shelf.GetPosition(5));
}

// Disabled switches the capacity check off: 4 of 4 no longer counts as full, and a fifth item goes
// in.
TEST_F(LogisticsStorage, DisabledAcceptsBeyondCapacity) {
    TransportableStorage& pallet = Storage("Pallet");
    for (int i = 0; i < 4; ++i) pallet.Add(Item());
    pallet.Disabled = true;
    EXPECT_FALSE(pallet.IsFull());
    EXPECT_TRUE(pallet.Add(Item()));
    EXPECT_EQ(pallet.Count(), 5);
}

// Half to even takes 2.5 to 2 and 3.5 to 4, where rounding halves up would give 3 for the first.
TEST_F(LogisticsStorage, StatCapacityRoundsHalvesToEven) {
    EXPECT_EQ(Storage("Stat Low").MaxCapacity(), 2);
    EXPECT_EQ(Storage("Stat High").MaxCapacity(), 4);
}

// With a cell size of zero both the step between slots and the half-cell offset vanish, so slot 7
// falls on slot 0.
TEST_F(LogisticsStorage, ZeroSizedCellItemPutsEverySlotAtTheGridOrigin) {
    TransportableStorage& zero = Storage("Zero Sized");
    World().Frame();
    EXPECT_EQ(zero.GetPosition(0), (engine::Vector3{0, 0, 0}));
    EXPECT_EQ(zero.GetPosition(7), (engine::Vector3{0, 0, 0}));
}

TEST_F(LogisticsStorage, ClearDestroysTheItemsASecondLaterWithoutEvents) {
    TransportableStorage& pallet = Storage("Pallet");
    // Handles turn false once their item is destroyed, so they can be tested after the clear, when
    // plain pointers would dangle.
    std::vector<engine::Handle<Transportable>> items;
    for (int i = 0; i < 3; ++i) {
        items.emplace_back(Item());
        pallet.Add(items.back().Get());
    }
    Record(pallet);
    pallet.Clear();
    EXPECT_EQ(pallet.Count(), 0);
    EXPECT_TRUE(events_.empty());
    EXPECT_FALSE(items[0]->gameObject().activeSelf());
    // The items are inactive at once but still exist at 0.9 s; by 1.1 s they are gone.
    World().RunFor(0.9);
    EXPECT_TRUE(items[0]);
    World().RunFor(0.2);
    for (const auto& h : items) EXPECT_FALSE(h);
}

// Nothing is added or taken, so the events come from the storage's own timer. Three in 6.5 s fit a
// 2 s rhythm, and the 0.03 s tolerance allows for the time being read in fixed steps.
TEST_F(LogisticsStorage, AnnouncesItsStateEveryTwoSeconds) {
    TransportableStorage& pallet = Storage("Pallet");
    World().Frame();
    std::vector<float> times;
    pallet.OnCapacityMax.Add([&](bool) { times.push_back(World().Engine().time().fixedTime); });
    World().RunFor(6.5);
    ASSERT_EQ(times.size(), 3u);
    EXPECT_NEAR(times[1] - times[0], 2.0f, 0.03f);
    EXPECT_NEAR(times[2] - times[1], 2.0f, 0.03f);
}

}  // namespace
}  // namespace logisticstest
