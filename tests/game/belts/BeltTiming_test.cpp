// Where the belt puts an item as its belt time passes: equal shares per block, the exit step,
// insertion order at the exit, and passes started from inside an exit.
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/ScopedLogCapture.h"
#include "game/belts/support/BeltTestTypes.h"
#include "game/belts/support/BeltWorld.h"
#include "game/logistics/ConveyorSystem.h"

namespace belttest {
namespace {

using Corvanith::GameName::ConveyorSystem;
using Corvanith::GameName::Transportable;

// A belt of four probe blocks of different unit durations, with its duration set to 8 s.
struct ProbeBelt {
    // Owns the belt object, the probes and the items, so `belt` and `probes` below are borrowed
    // pointers that stay good only while this world lives.
    BlockWorld world;
    PlainReceiver receiver;
    ConveyorSystem* belt = nullptr;
    std::vector<BeltProbeBlock*> probes;

    ProbeBelt() {
        engine::GameObject& object = world.Make("Belt");
        belt = object.AddComponent<ConveyorSystem>();
        Corvanith::GameName::ConveyorBlockList blocks;
        // The units add up to 9.5, so a belt that shared its 8 s in proportion would give the
        // first block about 0.84 s. With equal shares each block gets 2 s, which is what the
        // expected positions below tell apart.
        for (float unit : {1.0f, 5.0f, 0.5f, 3.0f}) {
            auto* probe = world.Make("Probe", &object.transform()).AddComponent<BeltProbeBlock>();
            probe->duration = unit;
            // Kept in belt order, so an index into `probes` is also the block's place on the belt.
            probes.push_back(probe);
            blocks.emplace_back(probe);
        }
        belt->SetBlocks(std::move(blocks));
        belt->SetDuration(8.0f);
        belt->SetTargetReceiver(&receiver);
    }
    // Call this just before the pass to be examined: the probes only append, so older calls would
    // otherwise stay in front of the new ones.
    void ClearCalls() {
        for (auto* p : probes) p->calls.clear();
    }
    // The block that processed `item` in the last pass, and at what progress; -1 if none did.
    std::pair<int, float> WhereIs(const Transportable& item) const {
        // Takes the first matching call of the lowest block, which is the current place only if
        // the calls were cleared before the pass.
        for (std::size_t i = 0; i < probes.size(); ++i)
            for (const auto& call : probes[i]->calls)
                if (call.item == &item) return {static_cast<int>(i), call.progress};
        return {-1, 0.0f};
    }
};

TEST(BeltTiming, EveryBlockGetsAnEqualShareAndTheItemExitsAtTheFullDuration) {
    engine::ScopedLogCapture log;
    ProbeBelt line;
    line.world.Engine().Frame(0.25);  // starts the belt
    // Brings the belt clock to 10 whatever the starting frame added, so the item's insert time is
    // a round number other than zero and its exit falls at 10 + 8 = 18.
    line.belt->Process(10.0f - line.belt->BeltTime());
    ASSERT_FLOAT_EQ(line.belt->BeltTime(), 10.0f);
    Transportable& item = line.world.MakeItem(&line.belt->transform());
    // Leaves only the pass that the insertion itself runs, so the check below can't be met by an
    // earlier one.
    line.ClearCalls();
    line.belt->Insert(&item);
    EXPECT_EQ(line.WhereIs(item), std::make_pair(0, 0.0f)) << "laid out at the start at once";

    struct Row {
        float beltTime;
        int block;  // -1: exited
        float progress;
    };
    // Place is elapsed time over the 2 s share: at 13.75 the item has travelled 3.75 s, which is
    // 1.875 shares, so block 1 at 0.875. On a boundary such as 12.0 the item belongs to the next
    // block at 0, not to the previous one at 1.
    const Row rows[] = {
        {11.0f, 0, 0.5f}, {11.75f, 0, 0.875f}, {12.0f, 1, 0.0f},    {13.75f, 1, 0.875f}, {14.0f, 2, 0.0f},
        {15.0f, 2, 0.5f}, {16.0f, 3, 0.0f},    {17.75f, 3, 0.875f}, {18.0f, -1, 0.0f},
    };
    for (const Row& row : rows) {
        // Steps of 0.25 are exact in binary, so the clock lands on each row's time without drift.
        // Clearing before every frame keeps just the last frame's calls.
        while (line.belt->BeltTime() < row.beltTime) {
            line.ClearCalls();
            line.world.Engine().Frame(0.25);
        }
        ASSERT_FLOAT_EQ(line.belt->BeltTime(), row.beltTime);
        if (row.block >= 0) {
            const auto [block, progress] = line.WhereIs(item);
            EXPECT_EQ(block, row.block) << "belt time " << row.beltTime;
            EXPECT_FLOAT_EQ(progress, row.progress) << "belt time " << row.beltTime;
            EXPECT_EQ(line.belt->ItemsOnBelt().size(), 1u);
            EXPECT_EQ(line.receiver.count, 0);
        } else {
            EXPECT_TRUE(line.belt->ItemsOnBelt().empty()) << "exits in the step that reaches 18";
            EXPECT_EQ(line.receiver.count, 1);
            // The calls were cleared before the exit frame, so this single call shows that the
            // item is placed once more, at progress 1, before it leaves.
            ASSERT_EQ(line.probes[3]->calls.size(), 1u) << "the last block puts it at the very end";
            EXPECT_FLOAT_EQ(line.probes[3]->calls[0].progress, 1.0f);
        }
    }
    // The second "Item" is the object name that MakeItem gives.
    EXPECT_TRUE(log.Contains("Item exited: Item"));
}

TEST(BeltTiming, ItemsInsertedInOneFrameShareAPlaceAndExitTogetherInInsertionOrder) {
    engine::ScopedLogCapture log;
    ProbeBelt line;
    Transportable& first = line.world.MakeItem();
    Transportable& second = line.world.MakeItem();
    Transportable& later = line.world.MakeItem();
    std::vector<const Transportable*> exits;
    int notifications = 0;
    auto onExited = line.belt->OnItemExited().Connect([&](Transportable& t) { exits.push_back(&t); });
    auto onExit = line.belt->OnItemExit().Connect([&] { ++notifications; });

    // Both go in before the first frame and so share an insert time; `later` follows one frame of
    // 0.25 s behind.
    line.belt->Insert(&first);
    line.belt->Insert(&second);
    line.world.Engine().Frame(0.25);
    line.belt->Insert(&later);
    line.ClearCalls();
    line.world.Engine().Frame(0.25);
    // At belt time 0.5 the first two are at 0.5 / 2 = 0.25 of block 0, while `later` is at 0.25 /
    // 2 = 0.125.
    EXPECT_EQ(line.WhereIs(first), line.WhereIs(second));
    EXPECT_NE(line.WhereIs(first), line.WhereIs(later));

    line.world.Engine().RunFor(7.5, 0.25);  // belt time 8: the first two are due
    EXPECT_EQ(exits, (std::vector<const Transportable*>{&first, &second}));
    // The event without an argument is raised for each item, not once for a pass that lets out
    // two.
    EXPECT_EQ(notifications, 2);
    EXPECT_EQ(line.receiver.count, 2);
    // `later` went in at 0.25 and is due at 8.25, one frame after this point.
    ASSERT_EQ(line.belt->ItemsOnBelt().size(), 1u);
    EXPECT_EQ(line.belt->ItemsOnBelt()[0].Item.Get(), &later);
}

// A listener that puts the exited object straight back on the belt starts a pass of its own
// from inside the exit loop; that must neither exit anything twice nor skip a due item.
TEST(BeltTiming, ReinsertingFromAnExitListenerKeepsEveryExitSingle) {
    engine::ScopedLogCapture log;
    ProbeBelt line;
    Transportable& a = line.world.MakeItem();
    Transportable& b = line.world.MakeItem();
    int exits = 0;
    // Insert lays the belt out at once, so this call runs a nested pass while the outer one is
    // still letting items out.
    auto recycle = line.belt->OnItemExited().Connect([&](Transportable& t) {
        ++exits;
        line.belt->Insert(&t);
    });
    line.belt->Insert(&a);
    line.belt->Insert(&b);
    line.world.Engine().RunFor(8.0, 0.25);
    // Both were due in the same frame. A count above 2 would mean a repeated exit, and 1 would
    // mean that the nested pass made the outer one skip `b`.
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(line.receiver.count, 2);
    ASSERT_EQ(line.belt->ItemsOnBelt().size(), 2u);
    // A reinserted item starts afresh at the current belt time; with its old insert time it would
    // be due again at once.
    EXPECT_FLOAT_EQ(line.belt->ItemsOnBelt()[0].InsertTime, line.belt->BeltTime());
    // The second round is due at belt time 16, so another 8 s adds exactly one exit for each item.
    line.world.Engine().RunFor(8.0, 0.25);
    EXPECT_EQ(exits, 4);
}

TEST(BeltTiming, AnObjectDestroyedOnTheBeltIsDroppedWithoutAnExit) {
    engine::ScopedLogCapture log;
    ProbeBelt line;
    Transportable& doomed = line.world.MakeItem();
    Transportable& kept = line.world.MakeItem();
    line.belt->Insert(&doomed);
    line.belt->Insert(&kept);
    // `doomed` dangles from here on and must not be used again; the belt has to notice the loss by
    // itself.
    engine::DestroyImmediate(&doomed.gameObject());
    // Runs half a second past the due time of 8, so the one delivery counted is that of `kept`.
    line.world.Engine().RunFor(8.5, 0.25);
    EXPECT_EQ(line.receiver.count, 1);
    EXPECT_TRUE(line.belt->ItemsOnBelt().empty());
    EXPECT_TRUE(log.Contains("vanished from the belt"));
}

TEST(BeltTiming, ExitOfAnObjectNotOnTheBeltIsRefused) {
    engine::ScopedLogCapture log;
    ProbeBelt line;
    Transportable& stranger = line.world.MakeItem();
    // The refusal shows in three ways: a false result, nothing handed to the receiver, and a
    // warning in the log.
    EXPECT_FALSE(line.belt->Exit(&stranger));
    EXPECT_EQ(line.receiver.count, 0);
    EXPECT_TRUE(log.Contains("not on the belt", engine::LogLevel::Warning));
}

}  // namespace
}  // namespace belttest
