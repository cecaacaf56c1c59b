// A belt whose receiver refuses (or that is stopped by hand) stands still as a whole: belt
// time, texture, every item, and the generator paced by it. Insertion rules while it stands.
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/belts/support/BeltTestTypes.h"
#include "game/belts/support/BeltWorld.h"
#include "game/logistics/ConveyorGenerator.h"
#include "game/logistics/ConveyorSystem.h"

namespace belttest {
namespace {

using namespace Corvanith::GameName;
using DataObjects::ItemType;

// A power of two, so frame times add up without rounding: 6.25 s is exactly 400 frames.
constexpr double kDt = 1.0 / 64;

// Everything about a belt that must not change while it is frozen.
struct BeltSnapshot {
    float beltTime;
    engine::Vector2 texture;
    std::vector<engine::Vector3> positions;
    std::vector<engine::Vector3> scales;
    std::size_t items;
    // The generator's next production time belongs here because the generator is paced by the belt
    // and must stand still with it.
    float nextTick;

    static BeltSnapshot Of(const ConveyorSystem& belt, const ConveyorGenerator& generator) {
        // The values are matched to the fields by position, so a field added or moved above needs
        // the same change here.
        BeltSnapshot s{belt.BeltTime(),           belt.BeltTextureOffset(), {}, {},
                       belt.ItemsOnBelt().size(), generator.NextTick()};
        for (const auto& q : belt.ItemsOnBelt()) {
            // World position and local scale are both kept, since an item growing in changes its
            // size as well as its place.
            s.positions.push_back(q.Item->transform().position());
            s.scales.push_back(q.Item->transform().localScale());
        }
        return s;
    }
    // Compares each field exactly, floats without tolerance, so even a tiny drift fails. A new
    // field joins the comparison by itself.
    friend bool operator==(const BeltSnapshot&, const BeltSnapshot&) = default;
};

class BeltFreeze : public BeltFixture {
protected:
    void SetUp() override {
        BeltWorld& world = Start("Line");
        belt = &world.Get<ConveyorSystem>("Belt");
        generator = &world.Get<ConveyorGenerator>("Generator");
        receiver = &world.Get<BeltReceiverStub>("Receiver");
        world.RunFor(6.25, kDt);  // two items on the belt, one of them growing in
        // A failed ASSERT in SetUp keeps the test body from running, so the tests can count on two
        // items.
        ASSERT_EQ(belt->ItemsOnBelt().size(), 2u);
    }
    ConveyorSystem* belt = nullptr;
    ConveyorGenerator* generator = nullptr;
    BeltReceiverStub* receiver = nullptr;
};

TEST_F(BeltFreeze, ARefusingReceiverFreezesTheBeltAndItsGenerator) {
    receiver->accept = false;
    // No frame has run since the refusal: the belt answers from the receiver's present state.
    EXPECT_TRUE(belt->IsStuck());
    const BeltSnapshot before = BeltSnapshot::Of(*belt, *generator);
    world_->RunFor(10.0, kDt);  // long enough for two exits and two productions
    EXPECT_EQ(BeltSnapshot::Of(*belt, *generator), before);
    EXPECT_TRUE(receiver->received.empty());

    receiver->accept = true;
    world_->RunFor(4.0, kDt);
    // The 10 s spent frozen do not count; belt time goes on from where it stood, 6.25 to 10.25.
    EXPECT_FLOAT_EQ(belt->BeltTime(), before.beltTime + 4.0f);
    EXPECT_EQ(receiver->received.size(), 1u) << "the first item was due 1.77 s after the freeze";
    // The first item leaves at about 8.02 and a third comes in at about 8.05, which leaves the
    // second and third on the belt.
    EXPECT_EQ(belt->ItemsOnBelt().size(), 2u) << "and the generator went on producing";
}

TEST_F(BeltFreeze, AStoppedBeltStandsStillLikeAStuckOne) {
    // The stop goes through the generator and is lifted on the belt below; the receiver accepts
    // throughout, so the stop alone holds the belt.
    generator->SetConveyorStopped(true);
    EXPECT_TRUE(belt->Stopped);
    EXPECT_TRUE(belt->IsStuck());
    const BeltSnapshot before = BeltSnapshot::Of(*belt, *generator);
    world_->RunFor(10.0, kDt);
    EXPECT_EQ(BeltSnapshot::Of(*belt, *generator), before);
    belt->SetStopped(false);
    world_->RunFor(1.0, kDt);
    EXPECT_FLOAT_EQ(belt->BeltTime(), before.beltTime + 1.0f);
}

TEST_F(BeltFreeze, OnlyAForcedInsertionGetsOnAStuckBeltAndItWaitsAtTheStart) {
    receiver->accept = false;
    // The type matches the belt's, so being stuck is the sole reason for this refusal.
    EXPECT_FALSE(belt->InsertItem(ItemType::Box));
    // The message gives the stuck state, the type asked for and the belt's type; the running belt
    // further down logs False with ProcessedBox and Box.
    EXPECT_TRUE(log_.Contains("True - Box - Box"));
    ASSERT_TRUE(belt->InsertItem(ItemType::Box, true));
    ASSERT_EQ(belt->ItemsOnBelt().size(), 3u);
    // The newest item is last in the list. The reference is to the item itself, not to its list
    // entry.
    const Transportable& item = *belt->ItemsOnBelt().back().Item;
    world_->RunFor(2.0, kDt);
    EXPECT_EQ(item.transform().position(), engine::Vector3(0, 0, 0)) << "the start of the growing-in block";
    EXPECT_EQ(item.transform().localScale(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(item.transform().parent(), &belt->transform());

    receiver->accept = true;
    // Half a second brings belt time to 6.75, before the first exit, so what moves the item is the
    // belt running again.
    world_->RunFor(0.5, kDt);
    EXPECT_GT(item.transform().position().x, 0.0f);
    EXPECT_GT(item.transform().localScale().x, 0.0f);
}

TEST_F(BeltFreeze, ARunningBeltRefusesOtherTypesUnlessForced) {
    EXPECT_FALSE(belt->InsertItem(ItemType::ProcessedBox));
    EXPECT_TRUE(log_.Contains("False - ProcessedBox - Box"));
    // The refused insertion must leave nothing behind on the belt.
    EXPECT_EQ(belt->ItemsOnBelt().size(), 2u);
    EXPECT_TRUE(belt->InsertItem(ItemType::ProcessedBox, true));
    const Transportable& item = *belt->ItemsOnBelt().back().Item;
    ASSERT_NE(item.ItemData(), nullptr);
    // A forced item keeps its own type and does not take on the belt's.
    EXPECT_EQ(item.ItemData()->ItemType, ItemType::ProcessedBox);
    EXPECT_TRUE(item.CanBeSold()) << "the record's sellable flag";
}

TEST_F(BeltFreeze, ItemsOnTheBeltAreFrozenBodies) {
    // The loop cannot pass by being empty, since SetUp has made sure of two items.
    for (const auto& q : belt->ItemsOnBelt()) {
        auto* body = q.Item->GetComponent<engine::Rigidbody>();
        auto* collider = q.Item->GetComponent<engine::Collider>();
        ASSERT_NE(body, nullptr);
        ASSERT_NE(collider, nullptr);
        EXPECT_TRUE(body->isKinematic);
        EXPECT_FALSE(collider->enabled());
    }
}

}  // namespace
}  // namespace belttest
