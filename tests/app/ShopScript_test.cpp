// The shop script on the shipped level from a fresh save: money earned on the road, the shop
// opened on the shop pad, the carry-capacity upgrade bought with a click, and a bigger load at
// the pallet afterwards. Prices and values are read from the shipped catalogue.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/support/RunGame.h"
#include "support/TestFiles.h"

namespace {

using nlohmann::json;

const std::string kAssets = STACKWORKS_TEST_FIXTURES "/../../assets";

// The catalogue record of a stat.
json StatRecord(const std::string& id) {
    const json catalogue = json::parse(testfiles::ReadFile(kAssets + "/catalogues/StatDatabase.json"));
    for (const json& stat : catalogue["fields"]["Stats"])
        if (stat["StatId"] == id) return stat;
    ADD_FAILURE() << "no stat " << id << " in the shipped catalogue";
    return json::object();
}

std::vector<json> Dumps(const std::string& out) {
    std::vector<json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
    return dumps;
}

TEST(AppShopScriptTest, ACarryCapacityTierBoughtWithAClickCostsItsPriceAndCarriesMore) {
    const std::string data = testsupport::FreshFolder("shop");
    const auto run = testsupport::RunGame({"--headless", "--script", "-", "--data-dir", data},
                                          testfiles::ReadFile(kAssets + "/scripts/shop.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<json> d = Dumps(run.out);
    ASSERT_EQ(d.size(), 5u) << run.out;
    const json capacity = StatRecord("player_capacity");
    const int cost = capacity["UpgradeTiers"][0]["cost"].get<int>();
    const int base = capacity["BaseValue"].get<int>();
    const int bonus = capacity["UpgradeTiers"][0]["value"].get<int>();

    EXPECT_EQ(d[0]["player"]["stack"], base) << "the first load fills the stack to the base capacity";
    const int earned = d[1]["money"].get<int>();
    ASSERT_GE(earned, cost) << "two trips down the road pay for the first tier";
    EXPECT_EQ(d[1]["shop"]["open"], false);

    EXPECT_EQ(d[2]["shop"], json({{"open", true}, {"tab", "upgrades"}})) << "the shop pad opened the shop";
    EXPECT_EQ(d[2]["money"], earned);

    EXPECT_EQ(d[3]["stats"]["player_capacity"], 1);
    EXPECT_EQ(d[3]["money"], earned - cost) << "exactly the tier's catalogue cost";

    EXPECT_EQ(d[4]["shop"]["open"], false) << "the close button closed the shop";
    EXPECT_EQ(d[4]["player"]["stack"], base + bonus) << "the next load carries the bigger stack";
    const json save = json::parse(testfiles::ReadFile(data + "/SaveData"));
    EXPECT_EQ(save["Money"], std::to_string(earned - cost));
}

}  // namespace
