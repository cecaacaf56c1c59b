// The shipped level from beginning to end, headless with developer money (M adds 100): each
// area stays hidden until its prerequisites are bought and then waits locked at its price; the
// packing hall's belt turns a carried box into a product worth its catalogue value, and a full
// shelf stops that belt until the storage-size upgrade makes room; the last area shows the
// ending on the floor and on the screen. Later parts start from a save where the tutorial has
// been played through.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/support/RunGame.h"
#include "app/support/ShippedScripts.h"
#include "support/TestFiles.h"

namespace {

using nlohmann::json;
using testsupport::DumpLines;

const std::string kEndingBanner = "Factory complete!";

json ShippedFile(const std::string& path) {
    return json::parse(testfiles::ReadFile(testsupport::ShippedAssets() + "/" + path));
}

// A price the shipped scene declares among its resources.
int ScenePrice(const std::string& resource) {
    const json resources = ShippedFile("scenes/Main.json")["resources"];
    EXPECT_TRUE(resources.contains(resource)) << resource;
    return resources.value(resource, 0);
}

// What the next tier of a stat costs on a save that bought none.
int FirstTierCost(const std::string& statId) {
    const json stats = ShippedFile("catalogues/StatDatabase.json");
    for (const json& stat : stats["fields"]["Stats"])
        if (stat["StatId"] == statId) return stat["UpgradeTiers"][0]["cost"].get<int>();
    ADD_FAILURE() << "no stat " << statId;
    return 0;
}

// Enough presses of the developer money key (100 each) to pay all the prices.
std::string Money(std::initializer_list<int> prices) {
    int total = 0;
    for (int price : prices) total += price;
    std::string keys;
    for (int paid = 0; paid < total; paid += 100) keys += "key M\n";
    return keys + "wait 0.5\n";
}

// From the start of a save where the tutorial is done: the arm feed's pad beside the stamping
// belt.
const std::string kBuyTheArmFeed = "move 5.2 2.2\nwait 0.5\n";
// Then around the stamping belt's west end and through the doorway to the packing hall, where
// the packing line's pad is.
const std::string kOpenThePackingHall = kBuyTheArmFeed +
                                        "move 3 2\nmove 3 -0.5\nmove 7.5 -1.2\nmove 10 -1.2\nmove 11 2\n"
                                        "move 14.2 2.6\nwait 0.5\n";
// In the packing hall: a load at the generator's pad dropped on the belt's pad.
const std::string kLoadAndDrop = "move 11 2.9\nwait 7\nmove 11 0.6\nwait 3\n";
// From the belt's pad round its west end to the shelf's pickup point.
const std::string kToTheShelf = "move 11 -0.5\nmove 17.5 -1.1\n";
// From the packing hall to the shop pad in the first hall, and back to the belt's pad.
const std::string kToTheShop = "move 10 -1.2\nmove 7.5 -1.2\nmove 0 -1.2\nmove -2 2\nmove -2 4.5\nwait 0.5\n";
const std::string kBackToTheBelt = "move -2 2\nmove 0 -1.2\nmove 7.5 -1.2\nmove 10 -1.2\nmove 11 0.6\nwait 3\n";

int ItemValue(const std::string& type) {
    const json catalogue = ShippedFile("catalogues/ItemDatabase.json");
    for (const json& item : catalogue["fields"]["Items"])
        if (item["ItemType"] == type) return item["Value"].get<int>();
    ADD_FAILURE() << "no catalogue record for " << type;
    return -1;
}

int PileAmount(const json& dump, const std::string& name) {
    for (const json& pile : dump["piles"])
        if (pile["id"] == name) return pile["amount"].get<int>();
    ADD_FAILURE() << "no pile named " << name;
    return -1;
}

bool ShowsLabel(const json& dump, const std::string& text) {
    for (const json& label : dump["labels"])
        if (label["text"] == text) return true;
    return false;
}

// A data folder whose save has the tutorial played through.
std::string AfterTheTutorial(const std::string& name) {
    const std::string data = testsupport::FreshFolder(name);
    const auto run = testsupport::PlayShippedScript("tutorial", data);
    EXPECT_EQ(run.status, 0) << run.err;
    return data;
}

std::vector<json> Play(const std::string& data, const std::string& script) {
    const auto run = testsupport::RunGame({"--headless", "--dev", "--script", "-", "--data-dir", data}, script);
    EXPECT_EQ(run.status, 0) << run.err;
    return DumpLines(run.out);
}

// The state of every area at one stage of the level.
struct Stage {
    const char* after;
    std::map<std::string, std::string> areas;
};

void ExpectAreas(const std::vector<json>& dumps, const std::vector<Stage>& stages) {
    ASSERT_EQ(dumps.size(), stages.size());
    for (std::size_t i = 0; i < stages.size(); ++i)
        for (const auto& [area, state] : stages[i].areas)
            EXPECT_EQ(dumps[i]["unlockables"][area], state) << area << " after " << stages[i].after;
}

const std::string H = "Hidden", L = "Locked", U = "Unlocked";

TEST(AppLevelProgress, TheFirstAreasOpenTheirFollowersFromAFreshSave) {
    const std::string data = testsupport::FreshFolder("progress-fresh");
    const std::vector<json> dumps =
        Play(data, "wait 6\ndump\n" + Money({ScenePrice("express_price")}) + "move -2 -3.5\nwait 1\ndump\n" +
                       Money({ScenePrice("crate_feed_price")}) + "move 4.6 -3.4\nwait 1\ndump\n");
    ExpectAreas(dumps, {{"the start",
                         {{"express_sales", L},
                          {"crate_feed", L},
                          {"shop_zone", L},
                          {"drone_route", H},
                          {"truck_line", H},
                          {"arm_feed", H},
                          {"packing_line", H},
                          {"grand_export", H}}},
                        {"the express counter", {{"express_sales", U}, {"drone_route", L}, {"truck_line", H}}},
                        {"the crate feed", {{"crate_feed", U}, {"truck_line", L}, {"arm_feed", H}}}});
}

TEST(AppLevelProgress, TheLastAreaWaitsForAllTheOthersAndShowsTheEnding) {
    const std::string data = AfterTheTutorial("progress-ending");
    const std::string script = "wait 6\ndump\n" +
                               Money({ScenePrice("arm_price"), ScenePrice("drone_price"), ScenePrice("truck_price"),
                                      ScenePrice("packing_price"), ScenePrice("export_price")}) +
                               kBuyTheArmFeed + "dump\n" + "move -6 1\nmove -7.9 1.0\nmove -6 1\n" +
                               "move 1.8 -3.2\nmove 1.8 -4.9\nmove 1.8 -3.2\n" +
                               "move 7.5 -1.2\nmove 10 -1.2\nmove 11 2\nwait 0.5\ndump\n" +
                               "move 14.2 2.6\nwait 0.5\ndump\nmove 16 3.4\nwait 0.5\ndump\n" +
                               "move 11 2\nmove 11 -1.2\n" + kToTheShop + "click Buyable Tab\nwait 0.5\ndump\n";
    const std::vector<json> dumps = Play(data, script);
    ASSERT_EQ(dumps.size(), 6u);
    ExpectAreas({dumps.begin(), dumps.begin() + 5},
                {{"the tutorial",
                  {{"express_sales", U},
                   {"crate_feed", U},
                   {"shop_zone", U},
                   {"drone_route", L},
                   {"truck_line", L},
                   {"arm_feed", L},
                   {"packing_line", H},
                   {"grand_export", H}}},
                 {"the arm feed", {{"arm_feed", U}, {"packing_line", L}, {"grand_export", H}}},
                 {"the drone and the truck", {{"drone_route", U}, {"truck_line", U}, {"grand_export", H}}},
                 {"the packing line", {{"packing_line", U}, {"grand_export", L}}},
                 {"the grand export", {{"grand_export", U}}}});
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(ShowsLabel(dumps[i], kEndingBanner)) << "stage " << i;
    EXPECT_TRUE(ShowsLabel(dumps[4], kEndingBanner)) << dumps[4]["labels"].dump();
    EXPECT_TRUE(ShowsLabel(dumps[4], "FACTORY COMPLETE")) << "the sign over the export gate";

    // The shop's areas tab lists every area for sale, all bought.
    const json& shop = dumps[5];
    EXPECT_EQ(shop["shop"], json({{"open", true}, {"tab", "buyables"}}));
    const json records = ShippedFile("shop/Buyables.json")["fields"]["Items"];
    int added = 0;
    for (const json& label : shop["labels"]) added += label["text"] == "ADDED";
    EXPECT_EQ(added, int(records.size())) << shop["labels"].dump();
    for (const json& record : records) EXPECT_TRUE(ShowsLabel(shop, record["Info"])) << record["ID"];
    EXPECT_TRUE(ShowsLabel(shop, kEndingBanner)) << "the ending stays on the screen";
}

TEST(AppLevelProgress, TheShopOffersTheFiveStatsAPlayerCanFeel) {
    const std::string data = AfterTheTutorial("progress-shop");
    const std::vector<json> dumps = Play(data, "wait 6\nmove -2 4.5\nwait 0.5\ndump\n");
    ASSERT_EQ(dumps.size(), 1u);
    const json records = ShippedFile("shop/Upgrades.json")["fields"]["Items"];
    std::vector<std::string> ids;
    for (const json& record : records) ids.push_back(record["ID"]);
    EXPECT_EQ(ids, (std::vector<std::string>{"player_capacity", "player_loading_speed", "offload_storage",
                                             "robotic_transfer_speed", "belt_speed"}));
    int buyButtons = 0;
    for (const json& button : dumps[0]["buttons"]) buyButtons += button["name"] == "Buy";
    EXPECT_EQ(buyButtons, int(records.size())) << "one entry per stat, none left over";
    for (const json& record : records) EXPECT_TRUE(ShowsLabel(dumps[0], record["Info"])) << record["ID"];
}

TEST(AppPackingLine, ACarriedBoxLeavesTheBeltAsAProductPaidAtTheExportCounter) {
    const std::string data = AfterTheTutorial("packing-product");
    const std::vector<json> d =
        Play(data, "wait 6\n" + Money({ScenePrice("arm_price"), ScenePrice("packing_price")}) + kOpenThePackingHall +
                       "move 11 2.9\nwait 7\ndump\n" + "move 11 0.6\nwait 3\ndump\nwait 8\n" + kToTheShelf +
                       "wait 3\ndump\n" + "move 14.2 -2.1\nwait 3\ndump\nmove 11.4 -3.4\nwait 2\ndump\n");
    ASSERT_EQ(d.size(), 5u);
    ASSERT_EQ(d[0]["unlockables"]["packing_line"], "Unlocked");
    const int boxes = d[0]["player"]["count"].get<int>();
    EXPECT_EQ(d[0]["player"]["countType"], "RawBox");
    ASSERT_GT(boxes, 0);
    EXPECT_EQ(d[1]["player"]["count"], 0) << "the load went onto the packing belt";

    EXPECT_EQ(d[2]["player"]["countType"], "Product1") << "the shelf holds stamped products";
    EXPECT_EQ(d[2]["player"]["count"], boxes) << "one product per box";
    EXPECT_EQ(PileAmount(d[2], "Packing Money Pile"), 0);

    const int value = boxes * ItemValue("Product1");
    EXPECT_EQ(d[3]["player"]["count"], 0);
    EXPECT_EQ(PileAmount(d[3], "Packing Money Pile"), value) << "each product pays its catalogue value";
    EXPECT_GT(ItemValue("Product1"), ItemValue("ProcessedBox")) << "the second belt's product is worth more";

    EXPECT_EQ(d[4]["money"].get<int>(), d[3]["money"].get<int>() + value) << "collected from the pile";
    EXPECT_EQ(PileAmount(d[4], "Packing Money Pile"), 0);
}

TEST(AppPackingLine, AFullShelfStopsTheBeltUntilTheStorageUpgradeMakesRoom) {
    const std::string data = AfterTheTutorial("packing-full");
    int shelfSize = -1, storageEntry = -1;
    const json stats = ShippedFile("catalogues/StatDatabase.json");
    for (const json& stat : stats["fields"]["Stats"])
        if (stat["StatId"] == "offload_storage") shelfSize = stat["BaseValue"].get<int>();
    const json upgrades = ShippedFile("shop/Upgrades.json")["fields"]["Items"];
    for (std::size_t i = 0; i < upgrades.size(); ++i)
        if (upgrades[i]["ID"] == "offload_storage") storageEntry = int(i) + 1;
    ASSERT_EQ(shelfSize, 10) << "the script drops two loads of five to fill it";
    ASSERT_GT(storageEntry, 0);

    const std::vector<json> d =
        Play(data, "wait 6\n" +
                       Money({ScenePrice("arm_price"), ScenePrice("packing_price"), FirstTierCost("offload_storage")}) +
                       kOpenThePackingHall + kLoadAndDrop + "dump\n" + kLoadAndDrop + "dump\nwait 8\n" +
                       "move 11 2.9\nwait 6\nmove 11 0.6\nwait 3\ndump\n" + kToTheShop +
                       "click Shop/Upgrades/Upgrade List/Upgrade " + std::to_string(storageEntry) +
                       "/Buy\nwait 0.5\nclick Shop/Upgrades/Close Upgrades\ndump\n" + kBackToTheBelt + "dump\n");
    ASSERT_EQ(d.size(), 5u);
    EXPECT_EQ(d[0]["player"]["count"], 0) << "the first load went onto the belt";
    EXPECT_EQ(d[1]["player"]["count"], 0) << "so did the second";
    EXPECT_EQ(d[2]["player"]["countType"], "RawBox");
    EXPECT_EQ(d[2]["player"]["count"], 5) << "with the shelf full the belt stands still and takes nothing";
    EXPECT_EQ(d[3]["stats"]["offload_storage"], 1);
    EXPECT_EQ(d[4]["player"]["count"], 0) << "the bigger shelf has room: the belt runs and takes the load";
}

}  // namespace
