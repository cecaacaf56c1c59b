// A long game on a small level: a feed belt fills a pallet, a visitor carries the boxes to a
// sales counter that keeps its sold goods out of sight and collects the money, while a stamping
// line delivers its products as counts. However long it runs, the number of scene objects must
// stay bounded while the money keeps rising.

#include <cstddef>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/GameManager.h"
#include "game/logistics/TransportableStorage.h"
#include "game/logistics/support/ItemCensus.h"
#include "game/logistics/support/LogisticsWorld.h"

namespace logisticstest {
namespace {

using Corvanith::GameName::GameManager;
using Corvanith::GameName::TransportableStorage;

constexpr double kDt = 1.0 / 30;

std::size_t ObjectCount(engine::Engine& engine) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < engine.scenes().sceneCount(); ++i)
        n += engine.scenes().GetSceneAt(i).AllObjects().size();
    return n;
}

class LogisticsLongRoad : public LogisticsFixture {
protected:
    void Stay(const engine::Vector3& at, double seconds) {
        World().Object("Visitor").transform().SetPosition(at);
        World().RunFor(seconds, kDt);
    }
    // One round: fill up at the pallet, unload at the sales point, walk over the pile.
    void Round() {
        Stay({0, 0, 0}, 1.0);
        Stay({10, 0, 0}, 1.0);
        Stay({10, 0, 10}, 1.5);
        Stay({-20, 0, 0}, 0.5);
    }
};

TEST_F(LogisticsLongRoad, TwentyMinutesOfPlayKeepABoundedNumberOfObjects) {
    Start("LongRoad");
    const GameManager& game = World().Get<GameManager>("Managers");
    const TransportableStorage& counter = World().Get<TransportableStorage>("Counter");
    const double roundSeconds = 4.0;
    const int roundsPerMinute = static_cast<int>(60.0 / roundSeconds);

    for (int r = 0; r < roundsPerMinute; ++r) Round();  // the first minute fills the road
    const std::size_t settled = ObjectCount(World().Engine());
    int money = game.Money();
    ASSERT_GT(money, 0);
    // Objects in play at any moment: up to 10 on the pallet, 5 carried, a few on each belt and
    // some bills on the pile. Each sale or delivery that left an object behind would add 40 a
    // minute.
    const std::size_t bound = settled + 25;
    for (int minute = 2; minute <= 20; ++minute) {
        for (int r = 0; r < roundsPerMinute; ++r) Round();
        const std::size_t objects = ObjectCount(World().Engine());
        EXPECT_LE(objects, bound) << "minute " << minute << ": objects keep piling up";
        EXPECT_GT(game.Money(), money) << "minute " << minute << ": the road stopped earning";
        money = game.Money();
        const CensusReport census = TakeCensus(World().Engine());
        ASSERT_TRUE(census.Ok()) << "minute " << minute << ":\n" << census.Describe();
        if (objects > bound) break;
    }
    EXPECT_EQ(counter.Count(), 0) << "sold goods nobody can see stay on the counter";
}

}  // namespace
}  // namespace logisticstest
