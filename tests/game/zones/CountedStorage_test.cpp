// The three counted storages under the same scripts of adds, removals, type changes, resets and
// initialisations: results, final values and the notifications each one raises.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/zones/GeneratorBase.h"
#include "game/zones/OffloadArea.h"
#include "game/zones/SingleItemStorage.h"
#include "game/zones/StorageLookup.h"
#include "game/zones/support/ZonesWorld.h"

namespace zonestest {
namespace {

using namespace Corvanith::GameName;
using DataObjects::ItemType;

// Runs the scene's storages through one interface, so that the generator, the offload area and the
// endless source can be compared step by step. A script of letters is played on a freshly started
// scene while a listener writes down the notifications, and the results, final values and events
// are checked against a table. The other tests cover what the table leaves out: direct writes,
// which types count as valid, the order of log lines, and a storage with negative capacity.
class ZonesCountedStorage : public ZonesFixture {
protected:
    IItemStorage& StorageOf(const char* object) {
        IItemStorage* storage = FindItemStorage(World().Object(object));
        // Throws with the object's name, so a wrong name in a test gives a readable failure
        // instead of a null reference.
        if (!storage) throw std::runtime_error(std::string(object) + " has no counted storage");
        return *storage;
    }
};

// Script letters: A add, R remove, C change the type to ProcessedBox, X clear,
// I initialise with (5, 2, Product1). Results are listed for A and R only; events as
// '+' added, '-' removed, 't' type changed.
struct Script {
    const char* object;
    const char* ops;
    // Holds one letter per A or R, 'T' for accepted and 'F' for refused, so it is shorter than
    // `ops` when the script has other letters.
    const char* results;
    int max;
    int count;
    ItemType type;
    // Refused operations, clearing and initialising leave no mark here; a type change leaves only
    // its 't', even when it also empties the storage.
    const char* events;
};

std::string RunScript(IItemStorage& storage, const char* ops, std::string& events) {
    // Connected before the first operation and dropped on return, so `events` covers exactly this
    // script.
    engine::EventConnection listening = storage.OnStorageChanged().Connect([&events](StorageChangeType change) {
        // A change that is neither an add nor a removal is written as 't'.
        events += change == StorageChangeType::ItemAdded ? '+' : change == StorageChangeType::ItemRemoved ? '-' : 't';
    });
    std::string results;
    for (const char* op = ops; *op; ++op) {
        switch (*op) {
            case 'A': results += storage.AddItem() ? 'T' : 'F'; break;
            case 'R': results += storage.RemoveItem() ? 'T' : 'F'; break;
            case 'C': storage.ChangeItemType(ItemType::ProcessedBox); break;
            case 'X': storage.ClearStorage(); break;
            case 'I': storage.InitializeStorage(5, 2, ItemType::Product1); break;
        }
    }
    return results;
}

TEST_F(ZonesCountedStorage, ScriptsGiveTheTableOfResultsValuesAndNotifications) {
    // For "AACA" on the generator the count goes 1, 2, back to 0 with the type change, then 1. For
    // "IAAAAA" on the offload area, initialising sets the count to 2 but leaves the maximum at 6
    // instead of 5, so four adds fit and the fifth is refused.
    const Script scripts[] = {
        // A generator holds `capacity` (3) and refuses beyond it and below zero.
        {"Manual", "AAAA", "TTTF", 3, 3, ItemType::Box, "+++"},
        {"Manual", "ARRA", "TTFT", 3, 1, ItemType::Box, "+-+"},
        {"Manual", "AACA", "TTT", 3, 1, ItemType::ProcessedBox, "++t+"},
        {"Manual", "AAX", "TT", 3, 0, ItemType::Box, "++"},
        {"Manual", "AIA", "TT", 5, 3, ItemType::Product1, "++"},
        // The offload area's maximum is the "offload_storage" stat: 5.5 rounds to 6.
        {"Offload", "AAAAAAA", "TTTTTTF", 6, 6, ItemType::Box, "++++++"},
        {"Offload", "R", "F", 6, 0, ItemType::Box, ""},
        {"Offload", "AACR", "TTF", 6, 0, ItemType::ProcessedBox, "++t"},
        {"Offload", "AX", "T", 6, 0, ItemType::Box, "+"},
        {"Offload", "IAAAAA", "TTTTF", 6, 6, ItemType::Product1, "++++"},
        // The endless source gives forever, takes nothing and only announces type changes.
        {"Source", "AARRR", "FFTTT", 1, 0, ItemType::ProcessedBox, ""},
        {"Source", "IXR", "T", 1, 0, ItemType::ProcessedBox, ""},
        {"Source", "CR", "T", 1, 0, ItemType::ProcessedBox, "t"},
    };
    for (const Script& s : scripts) {
        // Each script gets a new start, so counts and types left by the previous row cannot leak
        // into the next.
        Start("Storages");
        IItemStorage& storage = StorageOf(s.object);
        std::string events;
        const std::string results = RunScript(storage, s.ops, events);
        // Adds the object and script to the failure messages of the checks below, which would
        // otherwise not tell which row failed.
        SCOPED_TRACE(std::string(s.object) + " " + s.ops);
        EXPECT_EQ(results, s.results);
        EXPECT_EQ(storage.MaxCapacity(), s.max);
        EXPECT_EQ(storage.CurrentCapacity(), s.count);
        EXPECT_EQ(storage.GetItemType(), s.type);
        EXPECT_EQ(events, s.events);
    }
}

TEST_F(ZonesCountedStorage, DirectWritesNeverNotifyAndTheSourceIgnoresThem) {
    Start("Storages");
    for (const char* object : {"Manual", "Offload", "Source"}) {
        IItemStorage& storage = StorageOf(object);
        int heard = 0;
        engine::EventConnection listening =
            storage.OnStorageChanged().Connect([&heard](StorageChangeType) { ++heard; });
        storage.SetMaxCapacity(7);
        storage.SetCurrentCapacity(4);
        // Unlike ChangeItemType, this sets the type without raising a notification, and it works
        // on the source too.
        storage.SetItemType(ItemType::Product1);
        EXPECT_EQ(heard, 0) << object;
        EXPECT_EQ(storage.GetItemType(), ItemType::Product1) << object;
    }
    // The source kept its own 1 and 0 instead of the 7 and 4 written above; only the type was
    // taken over.
    EXPECT_EQ(StorageOf("Source").MaxCapacity(), 1);
    EXPECT_EQ(StorageOf("Source").CurrentCapacity(), 0);
    EXPECT_EQ(StorageOf("Manual").CurrentCapacity(), 4);
}

TEST_F(ZonesCountedStorage, ValidityFollowsTheConfiguredTypeNotTheCurrentOne) {
    Start("Storages");
    IItemStorage& generator = StorageOf("Manual");
    // Changes the current type only; the generator goes on judging items by the type it was
    // configured with.
    generator.ChangeItemType(ItemType::ProcessedBox);
    EXPECT_TRUE(generator.IsValidItem(ItemType::Box));
    EXPECT_FALSE(generator.IsValidItem(ItemType::ProcessedBox));

    // The offload area's type is its configured type, so a change moves validity with it.
    IItemStorage& offload = StorageOf("Offload");
    offload.ChangeItemType(ItemType::ProcessedBox);
    EXPECT_TRUE(offload.IsValidItem(ItemType::ProcessedBox));
    EXPECT_FALSE(offload.IsValidItem(ItemType::Box));

    for (ItemType t : {ItemType::Box, ItemType::Product4}) EXPECT_TRUE(StorageOf("Source").IsValidItem(t));
}

TEST_F(ZonesCountedStorage, OffloadLogsCountsAndLogsTheResetBeforeAnnouncingTheType) {
    Start("Storages");
    IItemStorage& offload = StorageOf("Offload");
    offload.AddItem();
    offload.AddItem();
    EXPECT_TRUE(log_.Contains("currentCapacity2"));
    offload.RemoveItem();  // logs the count before the removal
    // The count is already 1 here, but the line was written before the subtraction and so still
    // says 2.
    EXPECT_EQ(log_.Records().back().message, "currentCapacity2");
    offload.RemoveItem();
    // The count went 2, 1, 0 with the removals before this one, so this attempt finds nothing to
    // take and logs that instead of a count.
    offload.RemoveItem();
    EXPECT_EQ(log_.Records().back().message, "No items");

    // Puts one item in, so the type change has a count to reset.
    offload.AddItem();
    bool resetLoggedFirst = false;
    // The order can only be seen from inside the notification: the newest log line at that moment
    // must already be the reset to 0.
    engine::EventConnection listening = offload.OnStorageChanged().Connect([&](StorageChangeType change) {
        if (change == StorageChangeType::ItemType)
            resetLoggedFirst = log_.Records().back().message == "currentCapacity0";
    });
    offload.ChangeItemType(ItemType::Product1);
    EXPECT_TRUE(resetLoggedFirst);
}

TEST_F(ZonesCountedStorage, NegativeCapacityHolds9999AndRefusesTheNext) {
    Start("Storages");
    IItemStorage& bottomless = StorageOf("Bottomless");
    EXPECT_EQ(bottomless.MaxCapacity(), 9999);
    // The limit of 10000 ends the loop even if the storage never refuses. The count is raised only
    // after a successful add, so it stops at 9999 when the next one is turned away.
    int accepted = 0;
    while (accepted < 10000 && bottomless.AddItem()) ++accepted;
    EXPECT_EQ(accepted, 9999);
    EXPECT_EQ(bottomless.CurrentCapacity(), 9999);
    // Comes from the refused add that ended the loop, the last operation to write to the log.
    EXPECT_EQ(log_.Records().back().message, "Storage full");
}

}  // namespace
}  // namespace zonestest
