// Numbers from data files that become scene objects are bounded. A storage whose capacity is a
// catalogue stat: a value beyond the bounds of a scene's own capacity (a huge base, a huge
// bought tier, a negative below "no limit") is held to those bounds and logged with the stat
// named, so no storage lays out billions of slot objects. A money pile shows a bounded number
// of bills and keeps its whole amount.

#include <string>

#include <gtest/gtest.h>

#include "engine/log/LogLevel.h"
#include "engine/scene/GameObject.h"
#include "game/economy/GameManager.h"
#include "game/economy/StatManager.h"
#include "game/logistics/MoneyPile.h"
#include "game/logistics/TransportableStorage.h"
#include "game/support/GameWorld.h"
#include "game/support/WorldFixture.h"

namespace logisticstest {
namespace {

using Corvanith::GameName::GameManager;
using Corvanith::GameName::MoneyPile;
using Corvanith::GameName::StatManager;
using Corvanith::GameName::Transportable;
using Corvanith::GameName::TransportableStorage;

class BoundsWorld : public gametest::GameWorld {
public:
    explicit BoundsWorld(const std::filesystem::path& dataFolder) : GameWorld("bounds", dataFolder) {}
};

class LogisticsBounds : public gametest::WorldFixture<BoundsWorld> {
protected:
    void SetUp() override { Start("Bounds"); }
    TransportableStorage& Storage(const char* name) { return World().Get<TransportableStorage>(name); }
    std::string OutOfBounds(const std::string& stat, const std::string& value, int used) const {
        return "Stat " + stat + " gives a capacity of " + value + ", outside -1 (no limit) to 10000 items; " +
               std::to_string(used) + " is used";
    }
};

struct BoundCase {
    const char* storage;
    const char* stat;
    const char* value;  // as logged; nullptr when in bounds
    int capacity;
};

TEST_F(LogisticsBounds, AStatOutsideTheBoundsIsHeldToThemAndLoggedOnce) {
    const BoundCase cases[] = {
        {"At Most", "cap_at_most", nullptr, 10000},
        {"Huge Base", "cap_huge_base", "2000000000", 10000},
        {"Below Unlimited", "cap_below_unlimited", "-7", -1},
    };
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.storage);
        TransportableStorage& storage = Storage(c.storage);
        EXPECT_EQ(storage.MaxCapacity(), c.capacity);
        EXPECT_EQ(storage.MaxCapacity(), c.capacity);
        (void)storage.IsFull();
        if (c.value) {
            EXPECT_EQ(LogCount(OutOfBounds(c.stat, c.value, c.capacity), engine::LogLevel::Error), 1u);
        }
    }
    EXPECT_EQ(LogCount(OutOfBounds("cap_at_most", "10000", 10000)), 0u);
}

TEST_F(LogisticsBounds, AHugeTierBoughtAtRunTimeLaysOutNoMoreThanTheBound) {
    TransportableStorage& storage = Storage("Huge Tier");
    ASSERT_EQ(storage.MaxCapacity(), 5);
    World().Get<GameManager>("Managers").AddMoney(10);
    ASSERT_TRUE(World().Get<StatManager>("Managers").UpgradeStat("cap_huge_tier"));
    ASSERT_EQ(storage.MaxCapacity(), TransportableStorage::kMaxCapacity);  // stops here before laying out 2e9 slots
    auto* item = World().Spawn("templates/Crate").GetComponent<Transportable>();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(storage.Add(item));
    EXPECT_NE(storage.transform().Find("Grid 9999"), nullptr);
    EXPECT_EQ(storage.transform().Find("Grid 10000"), nullptr);
    EXPECT_EQ(LogCount(OutOfBounds("cap_huge_tier", "2000000000", 10000), engine::LogLevel::Error), 1u);
}

TEST_F(LogisticsBounds, AHugePileShowsABoundedNumberOfBillsAndKeepsItsAmount) {
    World().Frame();
    MoneyPile& pile = World().Get<MoneyPile>("Money Pile");
    EXPECT_EQ(pile.transform().childCount(), static_cast<std::size_t>(MoneyPile::kMaxBills));
    EXPECT_EQ(pile.MoneyCount(), 30000);
    pile.AddMoney(5);
    EXPECT_EQ(pile.transform().childCount(), static_cast<std::size_t>(MoneyPile::kMaxBills));
    EXPECT_EQ(pile.MoneyCount(), 30005);
    pile.AddMoney(-29000);  // fewer bills than the bound: one per amount again
    World().Frame();
    EXPECT_EQ(pile.transform().childCount(), 1005u);
}

}  // namespace
}  // namespace logisticstest
