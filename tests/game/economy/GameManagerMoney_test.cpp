// Money lives in the save store: reading an empty save, paying, the int range, and a save
// write that fails under the game.
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/economy/EconomyWorld.h"

namespace {

using economytest::EconomyFixture;
using gametest::SavedValue;
using gametest::SaveFileText;

// Picks out the messages of exactly one level, in the order they were logged, so a test can
// compare the whole list and catch extra lines too.
std::vector<std::string> Messages(const engine::ScopedLogCapture& log, engine::LogLevel level) {
    std::vector<std::string> out;
    for (const engine::LogRecord& r : log.Records())
        if (r.level == level) out.push_back(r.message);
    return out;
}

class EconomyGameManagerMoney : public EconomyFixture {};

TEST_F(EconomyGameManagerMoney, NoSavedMoneyReadsZeroAndAddMoneyWritesItAndNotifies) {
    auto& game = Start().Game();
    EXPECT_EQ(game.Money(), 0);
    // Reading the balance must not create the entry: 0 is a fallback, not a saved value.
    EXPECT_FALSE(SavedValue(folder_, "Money"));
    std::vector<int> raised;
    auto listener = game.OnMoneyChanged.Connect([&](int money) { raised.push_back(money); });

    game.AddMoney(100);

    EXPECT_EQ(game.Money(), 100);
    EXPECT_EQ(raised, std::vector<int>{100});
    // Pins the raw form on disk, where the number is kept as quoted text. SavedValue gives back a
    // decoded number and would not show this.
    EXPECT_NE(SaveFileText(folder_).find("\"Money\":\"100\""), std::string::npos) << SaveFileText(folder_);
}

struct Payment {
    const char* name;
    int money;
    int price;
    bool paid;
    int moneyAfter;
    const char* logLine;
};

class EconomyGameManagerRemoveMoney : public EconomyFixture, public ::testing::WithParamInterface<Payment> {};

TEST_P(EconomyGameManagerRemoveMoney, PaysOnlyWhatTheBalanceAllows) {
    const Payment& c = GetParam();
    auto& game = Start().Game();
    // The balance is set before the log is cleared and the listener connected, so what is recorded
    // below comes from RemoveMoney alone.
    game.SetMoney(c.money);
    log_.Sink().Clear();
    std::vector<int> raised;
    auto listener = game.OnMoneyChanged.Connect([&](int money) { raised.push_back(money); });

    EXPECT_EQ(game.RemoveMoney(c.price), c.paid);

    EXPECT_EQ(game.Money(), c.moneyAfter);
    EXPECT_EQ(SavedValue(folder_, "Money"), nlohmann::json(c.moneyAfter));
    EXPECT_EQ(Messages(log_, engine::LogLevel::Info), std::vector<std::string>{c.logLine});
    // A refused payment raises nothing. A price of 0 still counts as paid and raises the unchanged
    // balance, as in FreeWithNothing.
    EXPECT_EQ(raised, c.paid ? std::vector<int>{c.moneyAfter} : std::vector<int>{});
}

INSTANTIATE_TEST_SUITE_P(
    Economy, EconomyGameManagerRemoveMoney,
    ::testing::Values(
        Payment{"TooExpensive", 40, 50, false, 40, "<color=green>Money not Deducted </color>"},
        Payment{"ExactlyAffordable", 50, 50, true, 0, "<color=green>Money Deducted </color>"},
        Payment{"FreeWithNothing", 0, 0, true, 0, "<color=green>Money Deducted </color>"},
        // A negative price adds; it saturates at the top of the int range like AddMoney.
        Payment{"NegativePriceSaturates", INT_MAX - 10, -100, true, INT_MAX, "<color=green>Money Deducted </color>"}),
    [](const auto& info) { return std::string(info.param.name); });

// One call of AddMoney: the balance before, the amount, the balance after, and whether the result
// had to be clamped.
struct Earning {
    const char* name;
    int money;
    int amount;
    int moneyAfter;
    bool warns;
};

class EconomyGameManagerAddMoney : public EconomyFixture, public ::testing::WithParamInterface<Earning> {};

// The event carries the clamped balance, and the same number is in the save file. The warning
// depends on clamping, not on reaching a limit: landing exactly on INT_MAX or INT_MIN logs none.
TEST_P(EconomyGameManagerAddMoney, SaturatesAtTheIntRangeWithAWarning) {
    const Earning& c = GetParam();
    auto& game = Start().Game();
    game.SetMoney(c.money);
    log_.Sink().Clear();
    std::vector<int> raised;
    auto listener = game.OnMoneyChanged.Connect([&](int money) { raised.push_back(money); });

    game.AddMoney(c.amount);

    EXPECT_EQ(game.Money(), c.moneyAfter);
    EXPECT_EQ(SavedValue(folder_, "Money"), nlohmann::json(c.moneyAfter));
    EXPECT_EQ(raised, std::vector<int>{c.moneyAfter});
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), c.warns ? 1u : 0u);
}

// Each limit is tested from both sides. INT_MAX - 10 + 100 would overflow, so it stops at INT_MAX
// with a warning, while INT_MAX - 100 + 100 just fits. INT_MAX + INT_MIN is -1, in range although
// both operands are extreme.
INSTANTIATE_TEST_SUITE_P(Economy, EconomyGameManagerAddMoney,
                         ::testing::Values(Earning{"AboveTheTop", INT_MAX - 10, 100, INT_MAX, true},
                                           Earning{"BelowTheBottom", INT_MIN + 10, -100, INT_MIN, true},
                                           Earning{"ReachesTheTopExactly", INT_MAX - 100, 100, INT_MAX, false},
                                           Earning{"ReachesTheBottomExactly", 0, INT_MIN, INT_MIN, false},
                                           Earning{"FromTheTopDownToMinusOne", INT_MAX, INT_MIN, -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows the balance while the disk is gone: 200 earned, 50 for the first capacity tier and 100
// for gate_a leave 50. The failed write is logged as an error and does not undo the change, so
// later purchases still see the right money.
TEST_F(EconomyGameManagerMoney, AFailedSaveWriteKeepsTheGameRunningOnTheMemory) {
    auto& world = Start();
    auto& game = world.Game();
    std::filesystem::remove_all(folder_);  // every write now fails to open its staging file

    EXPECT_NO_THROW(game.AddMoney(200));
    EXPECT_EQ(game.Money(), 200);
    EXPECT_TRUE(log_.Contains("SaveData", engine::LogLevel::Error));
    EXPECT_TRUE(game.TryUpgrade("capacity"));
    world.Unlockable("gate_a").Unlock();
    EXPECT_EQ(game.Money(), 50);
    EXPECT_EQ(world.Stats().GetStatTier("capacity"), 1);
    EXPECT_TRUE(game.IsUnlocked("gate_a"));

    // Once the folder is back, the next write carries everything kept in memory.
    std::filesystem::create_directories(folder_);
    // This call changes only the money, yet the tier and the gate bought earlier appear in the
    // file too, because a write saves the whole store and not just the changed key. In the
    // unlockable map 0 means unlocked.
    game.AddMoney(1);
    EXPECT_EQ(SavedValue(folder_, "Money"), nlohmann::json(51));
    EXPECT_EQ(SavedValue(folder_, "statTiers"), nlohmann::json::object({{"capacity", 1}}));
    EXPECT_EQ(SavedValue(folder_, "UnlockableStates").value().at("gate_a"), 0);
}

}  // namespace
