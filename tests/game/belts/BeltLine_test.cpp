// The whole line in a scene: a generator feeding a belt that grows boxes in, carries them,
// stamps them at a waiting block and hands them to a receiver that counts and pays; the belt
// surfaces it scrolls; the stamper head beside it.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/render/Renderer.h"
#include "game/belts/support/BeltTestTypes.h"
#include "game/belts/support/BeltWorld.h"
#include "game/economy/GameManager.h"
#include "game/logistics/ConveyorGenerator.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/ShippingBelt.h"
#include "game/logistics/StampingMachine.h"
#include "game/logistics/TransportableStorage.h"

namespace belttest {
namespace {

using namespace Corvanith::GameName;
using DataObjects::ItemType;

constexpr double kDt = 1.0 / 64;  // exact in binary, so belt times are exact

class BeltLine : public BeltFixture {};

// The belt takes 8 s (1 s growing in, 6 units at speed 1.5, 2 s stamping, 1.5 units) and the
// generator inserts at belt times 1/64 + k * (4 + 1/64): it waits for the belt time to pass
// the tick, then sets the next tick from the belt time of that frame. In 60 s that is 15
// insertions, of which the 13 inserted by 52 s have exited; each pays the output's value, 25.
TEST_F(BeltLine, SixtySecondsOfTheLinePayExactlyTheItemsThatReachedTheEnd) {
    BeltWorld& world = Start("Line");
    auto& belt = world.Get<ConveyorSystem>("Belt");
    auto& receiver = world.Get<BeltReceiverStub>("Receiver");
    auto& bin = world.Get<TransportableStorage>("Bin");
    auto& manager = world.Get<GameManager>("Managers");
    ASSERT_FLOAT_EQ(belt.Duration(), 8.0f);
    ASSERT_EQ(manager.Money(), 0);

    world.RunFor(60.0, kDt);
    ASSERT_FLOAT_EQ(belt.BeltTime(), 60.0f);
    EXPECT_EQ(receiver.received, std::vector<ItemType>(13, ItemType::ProcessedBox));
    EXPECT_EQ(manager.Money(), 13 * 25);
    EXPECT_EQ(belt.ItemsOnBelt().size(), 2u);
    EXPECT_FLOAT_EQ(belt.ItemsOnBelt()[0].InsertTime, (1.0f + 257.0f * 13) / 64);

    ASSERT_EQ(bin.Count(), 13) << "every exited object went to the scene's exit storage";
    for (int i = 0; i < bin.Count(); ++i) {
        const Transportable* item = bin.Items()[static_cast<std::size_t>(i)];
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->CanBeSold()) << "boxes come off the catalogue unsellable and leave stamped";
        ASSERT_NE(item->Sticker.Get(), nullptr);
        EXPECT_TRUE(item->Sticker->activeSelf());
    }
    EXPECT_FALSE(belt.ItemsOnBelt().back().Item->CanBeSold()) << "3.8 s in: not at the waiting block yet";
}

TEST_F(BeltLine, TheStamperFiresWhenABoxReachesTheWaitingBlock) {
    BeltWorld& world = Start("Line");
    auto& stamper = world.Get<engine::Animator>("Stamper");
    world.RunFor(4.0, kDt);  // each block has 2 s of the 8: the first box reaches the third at 4 + 1/64
    EXPECT_FALSE(stamper.IsTriggerSet("Stamp"));
    world.RunFor(2.0 / 64, kDt);
    EXPECT_TRUE(stamper.ConsumeTrigger("Stamp"));
}

TEST_F(BeltLine, TheLineRegistersItsGeneratorAndItsShippingBelt) {
    BeltWorld& world = Start("Line");
    world.Frame(kDt);
    auto& manager = world.Get<GameManager>("Managers");
    EXPECT_EQ(manager.GeneratorCount(), 1);
    EXPECT_EQ(manager.GetClosestShippingBelt(world.Object("Bin").transform()), &world.Get<ShippingBelt>("Belt"));
    EXPECT_EQ(world.Get<ShippingBelt>("Belt").Conveyor(), &world.Get<ConveyorSystem>("Belt"));
}

// Both active surfaces take the first one's material and scroll by -(t * speed * 2 mod 1);
// the inactive one is never registered.
TEST_F(BeltLine, ActiveSurfacesShareOneMaterialAndScrollTogether) {
    BeltWorld& world = Start("Line");
    world.RunFor(1.25, kDt);
    auto& belt = world.Get<ConveyorSystem>("Belt");
    ASSERT_FLOAT_EQ(belt.BeltTime(), 1.25f);
    const float expected = -std::fmod(1.25f * 1.5f * 2.0f, 1.0f);
    for (const char* name : {"Surface A", "Surface B"}) {
        const auto& material = world.Get<engine::Renderer>(name).material;
        EXPECT_EQ(material.texture, "belt") << name;
        EXPECT_FLOAT_EQ(material.textureOffset.x, expected) << name;
        EXPECT_FLOAT_EQ(material.textureOffset.y, 0.0f) << name;
    }
    const auto& off = world.Get<engine::Renderer>("Surface Off").material;
    EXPECT_EQ(off.texture, "");
    EXPECT_FLOAT_EQ(off.textureOffset.x, 0.0f);
}

TEST_F(BeltLine, ABeltWithoutSurfacesRunsAndScrollsNothing) {
    BeltWorld& world = Start("Speed");
    auto& belt = world.Get<ConveyorSystem>("Belt");
    ASSERT_TRUE(belt.InsertItem(ItemType::Box));
    world.RunFor(9.0, kDt);
    EXPECT_TRUE(belt.ItemsOnBelt().empty());
    EXPECT_EQ(world.Get<BeltReceiverStub>("Receiver").received.size(), 1u);
    EXPECT_EQ(belt.BeltTextureOffset(), engine::Vector2(0, 0));
}

TEST(BeltStamper, TheHeadRisesForOneSecondAndFallsForOne) {
    const std::pair<float, float> rows[] = {{0, 0}, {0.25f, 0.25f}, {1, 1}, {1.5f, 0.5f},
                                            {2, 0}, {2.75f, 0.75f}, {3, 1}, {41.5f, 0.5f}};
    for (auto [t, rise] : rows) EXPECT_FLOAT_EQ(StampingMachine::RiseAt(t), rise) << "t " << t;
}

TEST_F(BeltLine, TheStamperHeadBobsByItsOwnHeightFromWhereItStarted) {
    BeltWorld& world = Start("Line");
    world.Frame(kDt);
    auto& head = world.Get<StampingMachine>("Stamper");
    const float h = head.positionDisplacement.y;
    EXPECT_GE(h, 0.2f);
    EXPECT_LE(h, 0.4f);
    EXPECT_EQ(head.positionOrigin, engine::Vector3(5, 1, 0));
    world.RunFor(1.0 - kDt, kDt);  // one second of the head's own time
    EXPECT_NEAR(head.transform().localPosition().y, 1.0f + h, 1e-4f);
    world.RunFor(1.0, kDt);
    EXPECT_NEAR(head.transform().localPosition().y, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace belttest
