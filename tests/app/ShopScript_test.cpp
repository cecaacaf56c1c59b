// The shop script on the shipped level once the tutorial has opened the shop pad: money earned
// on the road, the shop opened on the shop pad, the carry-capacity upgrade bought with a click,
// and a bigger load at the pallet afterwards. Prices and values are read from the shipped
// catalogue and level.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/support/RunGame.h"
#include "app/support/ShippedScripts.h"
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

// The unlock price of an unlockable of the shipped level, searched through its objects; a
// price written as a resource name is looked up in the level's resources.
int FindPrice(const json& node, const std::string& id, const json& resources) {
    if (node.is_object()) {
        if (node.value("unlockableId", "") == id && node.contains("unlockRequirements")) {
            const json& money = node["unlockRequirements"]["money"];
            return money.is_string() ? resources.at(money.get<std::string>()).get<int>() : money.get<int>();
        }
        for (const auto& [key, value] : node.items())
            if (int price = FindPrice(value, id, resources); price >= 0) return price;
    } else if (node.is_array()) {
        for (const json& element : node)
            if (int price = FindPrice(element, id, resources); price >= 0) return price;
    }
    return -1;
}

int UnlockPrice(const std::string& id) {
    const json level = json::parse(testfiles::ReadFile(kAssets + "/scenes/Main.json"));
    return FindPrice(level["objects"], id, level["resources"]);
}

// A data folder whose save has the tutorial played through, the shop pad open.
std::string AfterTheTutorial(const std::string& name) {
    const std::string data = testsupport::FreshFolder(name);
    const auto run = testsupport::PlayShippedScript("tutorial", data);
    EXPECT_EQ(run.status, 0) << run.err;
    return data;
}

std::vector<json> Dumps(const std::string& out) {
    std::vector<json> dumps;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
    return dumps;
}

TEST(AppShopScriptTest, ACarryCapacityTierBoughtWithAClickCostsItsPriceAndCarriesMore) {
    const std::string data = AfterTheTutorial("shop");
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
    ASSERT_GE(earned, cost) << "the trips down the road pay for the first tier";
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

// The express area beside the road: for sale at its price and bought by walking onto its
// unlock pad with the money (the developer key M adds 100), from a fresh save.
TEST(AppShopScriptTest, WalkingOntoTheExpressAreaWithTheMoneyBuysIt) {
    const std::string data = testsupport::FreshFolder("express");
    const auto run = testsupport::RunGame({"--headless", "--dev", "--script", "-", "--data-dir", data},
                                          "wait 6\nkey M\nkey M\nwait 0.5\ndump\nmove -2 -3.5\nwait 1\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<json> d = Dumps(run.out);
    ASSERT_EQ(d.size(), 2u) << run.out;
    ASSERT_EQ(d[0]["unlockables"]["express_sales"], "Locked");
    const int before = d[0]["money"].get<int>();
    EXPECT_EQ(d[1]["unlockables"]["express_sales"], "Unlocked");
    const int price = UnlockPrice("express_sales");
    ASSERT_GT(price, 0);
    ASSERT_LE(price, before) << "the developer money covers the price";
    EXPECT_EQ(d[1]["money"], before - price) << "the area's price, once";
}

// The tutorial buys the express area on the way; the shop's areas tab then shows it as bought.
TEST(AppShopScriptTest, TheAreasTabShowsTheExpressAreaAsBought) {
    const std::string data = AfterTheTutorial("areas");
    const auto run = testsupport::RunGame({"--headless", "--script", "-", "--data-dir", data},
                                          "wait 6\nmove -2 4.5\nwait 0.5\nclick Buyable Tab\nwait 0.5\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<json> d = Dumps(run.out);
    ASSERT_EQ(d.size(), 1u) << run.out;
    EXPECT_EQ(d[0]["unlockables"]["express_sales"], "Unlocked");
    EXPECT_EQ(d[0]["shop"], json({{"open", true}, {"tab", "buyables"}}));
    bool added = false;
    for (const json& label : d[0]["labels"]) added = added || label["text"] == "ADDED";
    EXPECT_TRUE(added) << "the areas tab shows the express area as bought: " << d[0]["labels"].dump();
}

}  // namespace
