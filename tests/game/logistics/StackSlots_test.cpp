// Stacked storage slots after every kind of change: each stored item must sit where a layout of
// the whole stack from scratch puts it (its parent the movement root, the local position of its
// slot counted from the bottom, no local rotation), and a take must return the top.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/scene/Grid.h"
#include "game/logistics/TransportableStorage.h"
#include "game/logistics/support/StackSlotsWorld.h"

namespace logisticstest {
namespace {

using Corvanith::GameName::Transportable;
using Corvanith::GameName::TransportableStorage;

class StackSlots : public StackSlotsFixture {
protected:
    void SetUp() override { Start("Stacks"); }
    TransportableStorage& Storage(const char* name) { return World().Get<TransportableStorage>(name); }

    // Adds `count` new crates and appends them to the expected stack (bottom first).
    void AddCrates(TransportableStorage& s, int count, std::vector<Transportable*>& stack) {
        for (int i = 0; i < count; ++i) {
            Transportable& crate = World().Crate("Crate " + std::to_string(next_++));
            ASSERT_TRUE(s.Add(&crate));
            stack.push_back(&crate);
        }
    }

    // Takes `count` items; each must be the expected top, and leave the stack for the scene root.
    void TakeCrates(TransportableStorage& s, int count, std::vector<Transportable*>& stack) {
        for (int i = 0; i < count; ++i) {
            ASSERT_FALSE(stack.empty());
            Transportable* taken = s.Take();
            EXPECT_EQ(taken, stack.back()) << "take " << i;
            if (taken) {
                EXPECT_EQ(taken->transform().parent(), nullptr);
            }
            stack.pop_back();
        }
    }

    // The stack as a from-scratch layout would leave it.
    static void ExpectLaidOut(TransportableStorage& s, const std::vector<Transportable*>& stack) {
        ASSERT_EQ(s.Count(), static_cast<int>(stack.size()));
        EXPECT_EQ(s.Items(), std::vector<Transportable*>(stack.rbegin(), stack.rend())) << "top first";
        for (std::size_t slot = 0; slot < stack.size(); ++slot) {
            const engine::Transform& t = stack[slot]->transform();
            EXPECT_EQ(t.parent(), &s.MovementRoot()) << "slot " << slot;
            EXPECT_EQ(t.localPosition(), s.GetPosition(static_cast<int>(slot))) << "slot " << slot;
            EXPECT_EQ(t.localRotation(), engine::Quaternion::identity()) << "slot " << slot;
        }
    }

    int next_ = 0;
};

struct AddTakeAdd {
    const char* storage;
    int add, take, addAgain;
};

TEST_F(StackSlots, EveryItemSitsInItsSlotAfterAddsAndTakes) {
    const AddTakeAdd cases[] = {
        {"Rack", 1, 1, 1},    {"Rack", 7, 0, 5},    {"Rack", 6, 6, 4},     {"Rack", 13, 5, 9},
        {"Rack", 40, 17, 25}, {"Carrier", 9, 4, 6}, {"Carrier", 20, 1, 1}, {"Bin", 4, 2, 2},
    };
    for (const AddTakeAdd& c : cases) {
        SCOPED_TRACE(std::string(c.storage) + " add " + std::to_string(c.add) + ", take " + std::to_string(c.take) +
                     ", add " + std::to_string(c.addAgain));
        Start("Stacks");
        TransportableStorage& s = Storage(c.storage);
        std::vector<Transportable*> stack;
        AddCrates(s, c.add, stack);
        ExpectLaidOut(s, stack);
        TakeCrates(s, c.take, stack);
        ExpectLaidOut(s, stack);
        AddCrates(s, c.addAgain, stack);
        ExpectLaidOut(s, stack);
    }
}

TEST_F(StackSlots, TheMovementRootIsTheOverrideParent) {
    TransportableStorage& carrier = Storage("Carrier");
    std::vector<Transportable*> stack;
    AddCrates(carrier, 2, stack);
    EXPECT_EQ(&carrier.MovementRoot(), &World().Object("Hands").transform());
    ExpectLaidOut(carrier, stack);
}

// A sold item leaves from wherever it is: the items above it move down a slot, the ones below stay.
TEST_F(StackSlots, RetiringFromTheMiddleClosesUpAndTheTopIsStillTakenFirst) {
    for (const int index : {0, 3, 6}) {
        SCOPED_TRACE("retired slot " + std::to_string(index));
        Start("Stacks");
        TransportableStorage& rack = Storage("Rack");
        std::vector<Transportable*> stack;
        AddCrates(rack, 7, stack);
        ASSERT_TRUE(rack.Retire(stack[static_cast<std::size_t>(index)]));
        stack.erase(stack.begin() + index);
        ExpectLaidOut(rack, stack);
        TakeCrates(rack, 1, stack);
        AddCrates(rack, 2, stack);
        ExpectLaidOut(rack, stack);
    }
}

TEST_F(StackSlots, TheLastFreeSlotTakesOneItemAndARefusedItemStaysWhereItWas) {
    TransportableStorage& bin = Storage("Bin");  // four slots
    std::vector<Transportable*> stack;
    AddCrates(bin, 3, stack);
    ASSERT_FALSE(bin.IsFull());
    AddCrates(bin, 1, stack);
    EXPECT_TRUE(bin.IsFull());
    ExpectLaidOut(bin, stack);

    Transportable& refused = World().Crate("Refused");
    const engine::Vector3 where = refused.transform().position();
    EXPECT_FALSE(bin.Add(&refused));
    EXPECT_EQ(refused.transform().parent(), nullptr);
    EXPECT_EQ(refused.transform().position(), where);
    ExpectLaidOut(bin, stack);

    // Freed again, the slot goes to whatever comes next, in the same place.
    TakeCrates(bin, 1, stack);
    EXPECT_FALSE(bin.IsFull());
    ASSERT_TRUE(bin.Add(&refused));
    stack.push_back(&refused);
    ExpectLaidOut(bin, stack);
}

TEST_F(StackSlots, AnAnnouncedItemHoldsTheLastFreeSlotAgainstOthers) {
    TransportableStorage& bin = Storage("Bin");
    std::vector<Transportable*> stack;
    AddCrates(bin, 3, stack);
    Transportable& flying = World().Crate("Flying");
    Transportable& other = World().Crate("Other");
    bin.RegisterIncoming(&flying);
    EXPECT_FALSE(bin.Add(&other));
    ASSERT_TRUE(bin.Add(&flying));
    stack.push_back(&flying);
    ExpectLaidOut(bin, stack);
}

// How a stored item is lost without a take: the whole object, or only its item component.
struct Loss {
    const char* name;
    void (*destroy)(Transportable&);
};

// A stored item lost in the middle: the next add or take, with no frame between, closes the
// stack up; the count knows at once.
TEST_F(StackSlots, AnItemLostFromTheMiddleIsClosedUpByTheNextAddOrTake) {
    const Loss losses[] = {
        {"object", [](Transportable& t) { engine::DestroyImmediate(&t.gameObject()); }},
        {"component", [](Transportable& t) { engine::DestroyImmediate(&t); }},
    };
    for (const Loss& loss : losses) {
        for (const bool thenAdd : {true, false}) {
            SCOPED_TRACE(std::string(loss.name) + (thenAdd ? ", then add" : ", then take"));
            Start("Stacks");
            TransportableStorage& rack = Storage("Rack");
            std::vector<Transportable*> stack;
            AddCrates(rack, 8, stack);
            loss.destroy(*stack[2]);
            stack.erase(stack.begin() + 2);
            EXPECT_EQ(rack.Count(), 7);
            if (thenAdd)
                AddCrates(rack, 1, stack);
            else
                TakeCrates(rack, 1, stack);
            ExpectLaidOut(rack, stack);
        }
    }
}

// A moved item answers to the stack it is in now: its loss frees a slot there and nowhere else.
TEST_F(StackSlots, AnItemLostAfterAMoveFreesTheSlotOfItsNewStack) {
    TransportableStorage& rack = Storage("Rack");
    TransportableStorage& bin = Storage("Bin");
    std::vector<Transportable*> onRack, inBin;
    AddCrates(rack, 3, onRack);
    AddCrates(bin, 2, inBin);
    Transportable* moved = rack.Take();
    onRack.pop_back();
    ASSERT_TRUE(bin.Add(moved));
    engine::DestroyImmediate(&moved->gameObject());
    EXPECT_EQ(rack.Count(), 2);
    EXPECT_EQ(bin.Count(), 2);
    AddCrates(rack, 1, onRack);
    AddCrates(bin, 1, inBin);
    ExpectLaidOut(rack, onRack);
    ExpectLaidOut(bin, inBin);
}

// The slots follow the grid: a stack laid out under one cell is laid out again under a new one
// at its next change, whichever it is.
struct GridChange {
    const char* name;
    void (*change)(engine::Grid&);
};

TEST_F(StackSlots, AGridChangedUnderAStackMovesEveryItemAtTheNextChange) {
    const GridChange changes[] = {
        {"cell size",
         [](engine::Grid& g) {
             g.cellSize = engine::Vector3{2, 1, 1};
         }},
        {"cell gap",
         [](engine::Grid& g) {
             g.cellGap = engine::Vector3{0, 0.5f, 0};
         }},
        {"swizzle", [](engine::Grid& g) { g.cellSwizzle = engine::Grid::CellSwizzle::ZXY; }},
    };
    for (const GridChange& c : changes) {
        for (const bool thenAdd : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (thenAdd ? ", then add" : ", then take"));
            Start("Stacks");
            TransportableStorage& rack = Storage("Rack");
            std::vector<Transportable*> stack;
            AddCrates(rack, 8, stack);
            const engine::Vector3 before = rack.GetPosition(5);
            c.change(World().Get<engine::Grid>("Rack Grid"));
            ASSERT_NE(rack.GetPosition(5), before);
            if (thenAdd)
                AddCrates(rack, 1, stack);
            else
                TakeCrates(rack, 1, stack);
            ExpectLaidOut(rack, stack);
        }
    }
}

}  // namespace
}  // namespace logisticstest
