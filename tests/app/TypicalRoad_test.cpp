// The shipped level played headless from a fresh save: the typical road (pallet, sales point,
// money pile), the conveyor line (generator zone, belt drop zone, stamping belt, delivery pile)
// and the walls around the floor. Money is checked against the catalogue and the save file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/support/RunGame.h"
#include "game/data/ItemType.h"
#include "support/TestFiles.h"

namespace {

using nlohmann::json;
using testsupport::RunGame;

const std::string kAssets = STACKWORKS_TEST_FIXTURES "/../../assets";

// The catalogue value of an item type, read from the shipped catalogue the game loads (which
// names the type, or gives its integer).
int CatalogueValue(int itemType) {
    const json catalogue = json::parse(testfiles::ReadFile(kAssets + "/catalogues/ItemDatabase.json"));
    const std::string name(DataObjects::Name(static_cast<DataObjects::ItemType>(itemType)));
    for (const json& item : catalogue["fields"]["Items"])
        if (item["ItemType"] == itemType || item["ItemType"] == name) return item["Value"].get<int>();
    ADD_FAILURE() << "no catalogue record for item type " << itemType;
    return -1;
}

struct Played {
    testsupport::GameRun run;
    std::vector<json> dumps;
    json save;  // the save file's object; null when there is none
};

Played Play(const std::string& name, const std::string& script) {
    const std::string data = testsupport::FreshFolder(name);
    Played p{RunGame({"--headless", "--script", "-", "--data-dir", data}, script), {}, nullptr};
    std::istringstream lines(p.run.out);
    for (std::string line; std::getline(lines, line);) p.dumps.push_back(json::parse(line));
    p.save = json::parse(testfiles::ReadFile(data + "/SaveData"), nullptr, false);
    return p;
}

int PileAmount(const json& dump, const std::string& name) {
    for (const json& pile : dump["piles"])
        if (pile["id"] == name) return pile["amount"].get<int>();
    ADD_FAILURE() << "no pile named " << name << " in " << dump.dump();
    return -1;
}

constexpr int kBox = 0;
constexpr int kProcessedBox = 1;

// The road script, step by step: the stack fills at the pallet, empties into the sales point
// (each landed box puts its value on the pile), and the pile goes to the money and the save.
TEST(AppTypicalRoadTest, RoadScriptSellsTheLoadedStackAndSavesTheMoney) {
    const Played p = Play("road", testfiles::ReadFile(kAssets + "/scripts/road.txt"));
    ASSERT_EQ(p.run.status, 0) << p.run.err;
    ASSERT_EQ(p.dumps.size(), 3u) << p.run.out;
    const json& loaded = p.dumps[0];
    const json& sold = p.dumps[1];
    const json& collected = p.dumps[2];

    const int boxes = loaded["player"]["stack"].get<int>();
    EXPECT_EQ(boxes, 5) << "the pallet fills the stack up to player_capacity (base 5, no tier bought)";
    EXPECT_EQ(loaded["player"]["count"], 0) << "the pallet loads the stack, not the count";
    EXPECT_EQ(loaded["money"], 0);

    const int value = boxes * CatalogueValue(kBox);
    EXPECT_EQ(sold["player"]["stack"], 0);
    EXPECT_EQ(PileAmount(sold, "Sales Money Pile"), value);
    EXPECT_EQ(sold["money"], 0) << "the money waits on the pile until the player walks onto it";

    // Five boxes at the catalogue's Box value of 5 each.
    EXPECT_EQ(collected["money"], 25);
    EXPECT_EQ(collected["money"], value);
    EXPECT_EQ(PileAmount(collected, "Sales Money Pile"), 0);
    ASSERT_TRUE(p.save.is_object());
    EXPECT_EQ(p.save["Money"], std::to_string(value));
}

// The conveyor line: five boxes taken as a count at the generator zone, dropped one by one on
// the belt, stamped into processed boxes and delivered into the second pile.
TEST(AppTypicalRoadTest, ConveyorLinePaysTheProcessedValueOfEveryDroppedBox) {
    const std::string script = "wait 6\n"
                               "move 3 2.9\nwait 4\ndump\n"  // the generator zone: the count fills
                               "move 3 0.6\nwait 3\ndump\n"  // the belt drop zone: the count goes onto the belt
                               "wait 8\ndump\n"              // the belt runs every box to the delivery zone
                               "move 3 -1.5\nmove 6 -2\nwait 1.5\ndump\n";  // round the belt onto the delivery pile
    const Played p = Play("line", script);
    ASSERT_EQ(p.run.status, 0) << p.run.err;
    ASSERT_EQ(p.dumps.size(), 4u) << p.run.out;

    const int picked = p.dumps[0]["player"]["count"].get<int>();
    EXPECT_EQ(picked, 5) << "the count fills up to player_capacity";
    EXPECT_EQ(p.dumps[0]["player"]["countType"], "RawBox");
    EXPECT_EQ(p.dumps[0]["player"]["stack"], 0) << "the generator zone gives a count, not objects";

    EXPECT_EQ(p.dumps[1]["player"]["count"], 0);
    EXPECT_EQ(PileAmount(p.dumps[1], "Delivery Money Pile"), 0) << "nothing is through the belt yet";

    const int value = picked * CatalogueValue(kProcessedBox);
    EXPECT_EQ(PileAmount(p.dumps[2], "Delivery Money Pile"), value);
    EXPECT_EQ(PileAmount(p.dumps[2], "Sales Money Pile"), 0);

    // Five boxes leave the belt as processed boxes, catalogue value 10 each.
    EXPECT_EQ(p.dumps[3]["money"], 50);
    EXPECT_EQ(p.dumps[3]["money"], value);
    ASSERT_TRUE(p.save.is_object());
    EXPECT_EQ(p.save["Money"], std::to_string(value));
}

// Walking at a wall for long enough to cross the floor twice leaves the player inside it, up
// against the wall it was steered at. Each walk starts from a point with a clear way to its
// wall; the walk east through the doorway crosses the packing hall to its far wall, the one a
// little further north meets the wall between the halls.
struct WallCase {
    const char* name;
    const char* start;
    float dx, dz;
    float face;  // the inner face of the wall reached, on the axis walked
};

class AppLevelWalls : public ::testing::TestWithParam<WallCase> {};

TEST_P(AppLevelWalls, HoldThePlayerOnTheFloor) {
    const WallCase& c = GetParam();
    const std::string script = std::string("wait 6\nmove ") + c.start + "\ninput " + std::to_string(c.dx) + " " +
                               std::to_string(c.dz) + " 8\ndump\n";
    const Played p = Play(c.name, script);
    ASSERT_EQ(p.run.status, 0) << p.run.err;
    ASSERT_EQ(p.dumps.size(), 1u);
    const json& at = p.dumps[0]["player"]["position"];
    const float x = at[0].get<float>(), z = at[2].get<float>();
    // The outer walls' inner faces are at x = -9 and 19 (the packing hall's far wall), z = +-6.
    EXPECT_GT(x, -9.0f);
    EXPECT_LT(x, 19.0f);
    EXPECT_GT(z, -6.0f);
    EXPECT_LT(z, 6.0f);
    // It walked up to the wall it was steered at, not stopping on the way or passing it.
    const float along = c.dx != 0 ? x : z, direction = c.dx != 0 ? c.dx : c.dz;
    EXPECT_LT((along - c.face) * direction, 0.0f) << along;
    EXPECT_GT((along - c.face) * direction, -1.0f) << along;
}

INSTANTIATE_TEST_SUITE_P(Directions, AppLevelWalls,
                         ::testing::Values(WallCase{"west", "0 1", -1, 0, -9}, WallCase{"east", "0 -1", 1, 0, 19},
                                           WallCase{"divider", "0 2.2", 1, 0, 9}, WallCase{"south", "0 0", 0, -1, -6},
                                           WallCase{"north", "0 0", 0, 1, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// The demo the start script runs without a display ends with a short round of the road.
TEST(AppTypicalRoadTest, DemoScriptEndsWithTheRoadsMoney) {
    const Played p = Play("demo", testfiles::ReadFile(kAssets + "/scripts/demo.txt"));
    ASSERT_EQ(p.run.status, 0) << p.run.err;
    ASSERT_FALSE(p.dumps.empty());
    EXPECT_EQ(p.dumps.back()["money"], 5 * CatalogueValue(kBox));
}

}  // namespace
