// The offload area's maximum follows the "offload_storage" stat through upgrades, rounded half
// to even, and never cuts a count that is already higher.

#include <gtest/gtest.h>

#include "game/economy/GameManager.h"
#include "game/economy/StatManager.h"
#include "game/zones/OffloadArea.h"
#include "game/zones/RoundedStat.h"
#include "game/zones/support/ZonesWorld.h"

namespace zonestest {
namespace {

using namespace Corvanith::GameName;

// The rounding rule is checked directly on RoundedStatValue, then through the OffloadArea objects
// of the "Storages" scene. Tests that upgrade add money to the GameManager first, raise the stat
// through the StatManager, and read the area's maximum straight afterwards. That maximum comes
// from the stat rather than from the caller, so a value set by hand lasts only until the stat is
// read again.
class ZonesOffloadCapacity : public ZonesFixture {};

TEST_F(ZonesOffloadCapacity, RoundedStatValueTakesHalvesToTheEvenNeighbour) {
    struct Case {
        float base, bonus;
        int expected;
    };
    // The sum of base and bonus is rounded, not each part: 5.5 + 1.0 gives 6.5 and so 6, while
    // rounding the parts first would give 6 + 1 = 7. The halves here are exact in binary floating
    // point, so they are true ties.
    const Case cases[] = {
        {2.5f, 0.0f, 2}, {3.5f, 0.0f, 4}, {5.5f, 0.0f, 6}, {5.5f, 1.0f, 6},   {5.5f, 2.0f, 8},
        {2.4f, 0.0f, 2}, {2.6f, 0.0f, 3}, {0.0f, 0.0f, 0}, {1.25f, 1.25f, 2}, {-0.5f, 0.0f, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundedStatValue(DataObjects::SimpleStat(0, c.base, c.bonus)), c.expected)
            << c.base << "+" << c.bonus;
}

TEST_F(ZonesOffloadCapacity, UpgradesAreReadOnStatChangesAndHalvesRoundToEven) {
    Start("Storages");
    auto& offload = World().Get<OffloadArea>("Offload");
    auto& stats = World().Get<StatManager>("Managers");
    World().Get<GameManager>("Managers").AddMoney(100);
    EXPECT_EQ(offload.MaxCapacity(), 6);  // 5.5

    // Nothing here calls UpdateStats, so the area has to pick up the change by itself.
    ASSERT_TRUE(stats.UpgradeStat(OffloadArea::CapacityStatId));
    EXPECT_EQ(offload.MaxCapacity(), 6);  // 6.5 rounds down to the even 6

    ASSERT_TRUE(stats.UpgradeStat(OffloadArea::CapacityStatId));
    EXPECT_EQ(offload.MaxCapacity(), 8);  // 7.5
    // The number of accepted adds equals the maximum only because the area starts empty.
    int added = 0;
    while (offload.AddItem()) ++added;
    EXPECT_EQ(added, 8);
}

TEST_F(ZonesOffloadCapacity, ALowerMaximumKeepsAHigherCountButRefusesMore) {
    Start("Storages");
    auto& offload = World().Get<OffloadArea>("Offload");
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(offload.AddItem());
    offload.SetMaxCapacity(2);
    offload.UpdateStats();  // the stat still says 6
    EXPECT_EQ(offload.MaxCapacity(), 6);
    // Lowered again because UpdateStats has just restored 6. With no stat read after this, six
    // items stand against a limit of 2: adding fails, removing still works.
    offload.SetMaxCapacity(2);
    EXPECT_EQ(offload.CurrentCapacity(), 6);
    EXPECT_FALSE(offload.AddItem());
    EXPECT_TRUE(offload.RemoveItem());
    EXPECT_EQ(offload.CurrentCapacity(), 5);
}

TEST_F(ZonesOffloadCapacity, NegativeCapacityIgnoresTheStatAndInitialisationKeepsTheStatMaximum) {
    Start("Storages");
    auto& bottomless = World().Get<OffloadArea>("Bottomless");
    auto& offload = World().Get<OffloadArea>("Offload");
    World().Get<GameManager>("Managers").AddMoney(100);
    ASSERT_TRUE(World().Get<StatManager>("Managers").UpgradeStat(OffloadArea::CapacityStatId));
    EXPECT_EQ(bottomless.MaxCapacity(), OffloadArea::UnlimitedCapacity);
    // The 100 passed here does not become the maximum, which stays at 6, the rounded 6.5 of one
    // upgrade.
    offload.InitializeStorage(100, 1, DataObjects::ItemType::Product1);
    EXPECT_EQ(offload.MaxCapacity(), 6);
}

}  // namespace
}  // namespace zonestest
