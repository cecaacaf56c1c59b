// The money pile: one bill per fixed amount on a grid, and the one-second collection that
// credits the game manager and the save file.

#include <vector>

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/math/Random.h"
#include "game/economy/GameManager.h"
#include "game/logistics/FlyingMoney.h"
#include "game/logistics/MoneyPile.h"
#include "game/logistics/support/LogisticsWorld.h"
#include "game/support/SaveFolder.h"

namespace logisticstest {
namespace {

using Corvanith::GameName::FlyingMoney;
using Corvanith::GameName::GameManager;
using Corvanith::GameName::MoneyPile;

// Runs each test in the "Transfer" scene and records every money change with the world time at
// which it came. The recorded number is the manager's new total, not the amount gained, so
// collecting 40 and then 20 reads as 40, 60.
class LogisticsMoneyPile : public LogisticsFixture {
protected:
    void SetUp() override {
        Start("Transfer");
        // One frame runs before the listener is added, so nothing announced up to then enters the
        // records.
        World().Frame();
        World().Get<GameManager>("Managers").OnMoneyChanged.Add([this](int money) {
            credits_.push_back(money);
            creditTimes_.push_back(World().Now());
        });
    }
    MoneyPile& Pile() { return World().Get<MoneyPile>("Money Pile"); }
    std::size_t Bills() { return Pile().transform().childCount(); }
    // Only moves the object; the pile reacts in the frames that follow. Tests therefore run the
    // world between Enter and Leave, or an entry or exit would pass unnoticed.
    void Enter(const char* who) { World().Object(who).transform().SetPosition(Pile().transform().position()); }
    void Leave(const char* who) { World().Object(who).transform().SetPosition({40, 0, 0}); }

    // Filled together by the listener: the same index in both vectors belongs to the same change.
    std::vector<int> credits_;
    std::vector<float> creditTimes_;
};

TEST_F(LogisticsMoneyPile, OneBillPerTwentyRoundedDown) {
    struct Step {
        int add;
        std::size_t bills;
    };
    // The steps add up on one pile, so remainders carry over: 45 shows two bills with 5 left, and
    // the next 15 completes the third.
    for (const Step s : {Step{19, 0}, Step{26, 2}, Step{15, 3}}) {  // 19, 45, 60
        Pile().AddMoney(s.add);
        EXPECT_EQ(Bills(), s.bills) << "at " << Pile().MoneyCount();
    }
    // Adds 100 to the 60 already there; 160 / 20 gives 8 bills.
    Pile().AddDebugMoney();
    EXPECT_EQ(Pile().MoneyCount(), 160);
    EXPECT_EQ(Bills(), 8u);
}

TEST_F(LogisticsMoneyPile, BillsFillALayerOfThreeBySixBeforeTheNextOnCellCorners) {
    // Cells are the bill's size (0.4, 0.1, 0.2) times 1.15.
    struct Case {
        int index;
        engine::Vector3Int cell;
    };
    // x runs fastest, then z, then y: index 4 is x = 4 % 3 = 1, z = 4 / 3 = 1, and index 18 starts
    // the second layer.
    for (const Case c : {Case{0, {0, 0, 0}}, Case{4, {1, 0, 1}}, Case{17, {2, 0, 5}}, Case{18, {0, 1, 0}}}) {
        // Must come before LastCell(), which reports the cell of the latest position asked for.
        const engine::Vector3 position = Pile().GetPositionFor(c.index);
        EXPECT_EQ(Pile().LastCell(), c.cell) << "bill " << c.index;
        EXPECT_NEAR(position.x, c.cell.x * 0.46f, 1e-5f);
        EXPECT_NEAR(position.y, c.cell.y * 0.115f, 1e-5f);
        EXPECT_NEAR(position.z, c.cell.z * 0.23f, 1e-5f);
    }
    // 380 makes 19 bills, so child 18 is the first of the second layer.
    Pile().AddMoney(20 * 19);
    EXPECT_NEAR(Pile().transform().GetChild(18).localPosition().y, 0.115f, 1e-5f);
    // The turn stays within 4 degrees either way. Angles may read as 0 to 360, so a turn of -3
    // shows up as 357.
    const float turn = Pile().transform().GetChild(3).localEulerAngles().y;
    EXPECT_TRUE(turn <= 4.0f + 1e-3f || turn >= 356.0f - 1e-3f) << turn;
}

TEST_F(LogisticsMoneyPile, CollectionCreditsTheWholeAmountAfterOneSecondAndSaves) {
    // 65 shows only three bills, so the 5 without a bill must be credited too.
    Pile().AddMoney(65);
    const float entered = World().Now();
    Enter("Collector");
    World().RunFor(0.5);
    EXPECT_TRUE(Pile().IsCollecting());
    EXPECT_TRUE(credits_.empty());
    World().RunFor(0.6);
    ASSERT_EQ(credits_, std::vector<int>{65});
    EXPECT_NEAR(creditTimes_[0] - entered, 1.0f, 0.05f);
    EXPECT_EQ(World().Get<GameManager>("Managers").Money(), 65);
    EXPECT_EQ(gametest::SavedValue(folder_, "Money"), nlohmann::json(65));
    EXPECT_EQ(Pile().MoneyCount(), 0);
    EXPECT_FALSE(Pile().IsCollecting());
    EXPECT_EQ(Bills(), 0u);
}

TEST_F(LogisticsMoneyPile, BillsFlyToTheCollectorDuringTheCollection) {
    Pile().AddMoney(60);
    engine::Transform& bill = Pile().transform().GetChild(0);
    const engine::Vector3 before = bill.position();
    Enter("Collector");
    World().RunFor(0.5);
    // Stops the test if a bill is gone, since the reference taken above is used again below.
    ASSERT_EQ(Bills(), 3u);  // the bills fly; they are only removed once the money is credited
    EXPECT_GT(engine::Vector3::Distance(bill.position(), before), 0.1f);
}

TEST_F(LogisticsMoneyPile, EmptyPileStillRunsTheSecondAndCreditsZero) {
    Enter("Collector");
    World().RunFor(0.9);
    EXPECT_TRUE(credits_.empty());
    World().RunFor(0.2);
    EXPECT_EQ(credits_, std::vector<int>{0});
}

TEST_F(LogisticsMoneyPile, OnlyAPlayerStartsItAndASecondEntryDuringItDoesNothing) {
    Pile().AddMoney(40);
    Enter("Stranger");
    World().RunFor(0.2);
    EXPECT_FALSE(Pile().IsCollecting());
    Leave("Stranger");
    Enter("Collector");
    World().RunFor(0.3);
    Leave("Collector");
    World().RunFor(0.1);
    Enter("Collector");  // re-entry while the first collection runs
    // 1.9 seconds after the first entry, a second collection begun at 0.4 would have ended and
    // left another record.
    World().RunFor(1.5);
    EXPECT_EQ(credits_, std::vector<int>{40});
    Leave("Collector");
    World().RunFor(0.1);
    Pile().AddMoney(20);
    Enter("Collector");  // a new entry after it ended collects again
    World().RunFor(1.1);
    EXPECT_EQ(credits_, (std::vector<int>{40, 60}));
}

TEST_F(LogisticsMoneyPile, MoneyAddedDuringTheCollectionIsCreditedByIt) {
    Pile().AddMoney(20);
    Enter("Collector");
    World().RunFor(0.5);
    Pile().AddMoney(30);
    World().RunFor(0.6);
    EXPECT_EQ(credits_, std::vector<int>{50});
}

TEST_F(LogisticsMoneyPile, StaggeredBillArrivesEarlyAndStays) {
    struct Case {
        float progress, stagger, expected;
    };
    // Progress is divided by 1 - stagger and held to 0..1: 0.375 / 0.75 = 0.5, while 1 / 0.75 is
    // cut to 1.
    for (const Case c : {Case{0.75f, 0.25f, 1.0f}, Case{0.375f, 0.25f, 0.5f}, Case{1.0f, 0.25f, 1.0f},
                         Case{0.5f, 0.0f, 0.5f}, Case{-0.1f, 0.1f, 0.0f}})
        EXPECT_FLOAT_EQ(FlyingMoney::StaggerProgress(c.progress, c.stagger), c.expected) << c.progress;
}

TEST_F(LogisticsMoneyPile, FlyingBillDrawsSpinArcAndStaggerInOrderAndEndsAboveTheCollector) {
    Pile().AddMoney(20);
    engine::Transform& bill = Pile().transform().GetChild(0);
    engine::Transform& collector = World().Object("Collector").transform();
    // A copy of the game's generator, taken before the flight is constructed, because the
    // constructor draws from the original. The draws below must keep the constructor's order, or
    // every later value differs.
    engine::Random replay = engine::GameRandom();
    const engine::Vector3 start = bill.position();
    FlyingMoney flying(collector, bill, 4.0f, 2.0f);

    const engine::Vector3 spin = replay.InsideUnitSphere() * 720.0f;
    // x and z stray up to 2 to either side of the start, y rises by 0 to 4.
    engine::Vector3 arc = start;
    arc.x += 4.0f * (replay.Range(0.0f, 1.0f) - 0.5f);
    arc.z += 4.0f * (replay.Range(0.0f, 1.0f) - 0.5f);
    arc.y += 4.0f * replay.Range(0.0f, 1.0f);
    const float stagger = replay.Range(0.0f, 1.0f) * 0.4f;
    EXPECT_EQ(flying.Spin(), spin);
    EXPECT_EQ(flying.Arc(), arc);
    EXPECT_EQ(flying.Stagger(), stagger);

    const engine::Vector3 above = collector.position() + engine::Vector3{0, 1, 0};
    // The stagger is at most 0.4, so the bill arrives somewhere in the last 40% of the progress
    // and then stays there until 1.
    flying.SetProgress(1.0f - stagger);
    EXPECT_NEAR(engine::Vector3::Distance(bill.position(), above), 0.0f, 1e-4f);
    flying.SetProgress(1.0f);
    EXPECT_NEAR(engine::Vector3::Distance(bill.position(), above), 0.0f, 1e-4f);
    flying.SetProgress(0.0f);
    EXPECT_EQ(bill.position(), start);
    // The end point is read at each SetProgress, not fixed at construction.
    collector.SetPosition({0, 0, -7});  // the collector moves: the bill follows it
    flying.SetProgress(1.0f);
    EXPECT_NEAR(engine::Vector3::Distance(bill.position(), engine::Vector3{0, 1, -7}), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace logisticstest
