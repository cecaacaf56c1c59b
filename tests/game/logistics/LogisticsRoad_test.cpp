// The typical road through the logistics on a small scene: a visitor stack picks boxes up from a
// pallet, drops them at a sales point, and walks onto the money pile to collect their value.

#include <vector>

#include <gtest/gtest.h>

#include "game/economy/GameManager.h"
#include "game/logistics/MoneyPile.h"
#include "game/logistics/TransportableStorage.h"
#include "game/logistics/support/ItemCensus.h"
#include "game/logistics/support/LogisticsWorld.h"
#include "game/support/SaveFolder.h"

namespace logisticstest {
namespace {

using Corvanith::GameName::GameManager;
using Corvanith::GameName::MoneyPile;
using Corvanith::GameName::TransportableStorage;
using DataObjects::ItemType;

class LogisticsRoad : public LogisticsFixture {
protected:
    void Walk(const engine::Vector3& to, double seconds) {
        World().Object("Visitor").transform().SetPosition(to);
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            World().Frame();
            const CensusReport census = TakeCensus(World().Engine());
            ASSERT_TRUE(census.Ok()) << census.Describe();
            ASSERT_EQ(census.Total(), 6);
        }
    }
};

TEST_F(LogisticsRoad, PickedUpBoxesAreSoldAndTheirValueCollectedFromThePile) {
    Start("Road");
    World().Frame();
    TransportableStorage& pallet = World().Get<TransportableStorage>("Pallet");
    int catalogueValue = 0;
    for (ItemType type : {ItemType::Box, ItemType::Box, ItemType::ProcessedBox, ItemType::Product1, ItemType::Box,
                          ItemType::ProcessedBox}) {
        auto& item = World().SpawnItem(type);
        if (item.CanBeSold()) catalogueValue += item.ItemData()->Value;
        ASSERT_TRUE(pallet.Add(&item));
    }
    ASSERT_EQ(catalogueValue, 3 * 10 + 2 * 25);
    TransportableStorage& visitor = World().Get<TransportableStorage>("Visitor");
    TransportableStorage& drop = World().Get<TransportableStorage>("Drop Storage");
    MoneyPile& pile = World().Get<MoneyPile>("Money Pile");
    GameManager& game = World().Get<GameManager>("Managers");

    Walk({0, 0, 0}, 1.0);  // into the pickup point
    EXPECT_EQ(pallet.Count(), 0);
    EXPECT_EQ(visitor.Count(), 6);

    Walk({10, 0, 0}, 1.0);  // into the sales drop point
    EXPECT_EQ(visitor.Count(), 0);
    EXPECT_EQ(drop.Count(), 6);
    EXPECT_EQ(pile.MoneyCount(), catalogueValue);
    EXPECT_EQ(pile.transform().childCount(), 4u);
    EXPECT_EQ(game.Money(), 0);  // nothing is credited before the pile is collected

    Walk({10, 0, 10}, 1.2);  // onto the pile
    EXPECT_EQ(game.Money(), catalogueValue);
    EXPECT_EQ(gametest::SavedValue(folder_, "Money"), nlohmann::json(catalogueValue));
    EXPECT_EQ(pile.MoneyCount(), 0);
    EXPECT_EQ(pile.transform().childCount(), 0u);
}

}  // namespace
}  // namespace logisticstest
