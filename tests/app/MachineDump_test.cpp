// The dump's machines on the shipped level: every arm, drone and truck is listed whether it is
// bought or not, and once bought with developer money they show up at work.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/support/ShippedScripts.h"
#include "support/TestFiles.h"

namespace {

using nlohmann::json;
using testsupport::DumpLines;

// These tests read the robots, drones and trucks arrays of the dump, first on a fresh save and
// then on one where the machines have been bought. The fresh case compares whole arrays, so an
// extra machine, a missing field or a changed value fails it, while the order of keys does not
// matter. The bought case takes two runs over one data folder and looks at single fields.
TEST(AppMachineDump, EveryMachineIsListedBeforeItIsBought) {
    const auto run = testsupport::RunGame(
        {"--headless", "--script", "-", "--data-dir", testsupport::FreshFolder("machines-fresh")}, "wait 6\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const json d = DumpLines(run.out).back();
    EXPECT_EQ(d["robots"], json::parse(R"([{"id": "Feed Arm", "active": false, "state": "IDLE", "carrying": false}])"));
    EXPECT_EQ(d["drones"], json::parse(R"([{"id": "Road Drone", "active": false, "state": "Idle", "load": 0}])"));
    EXPECT_EQ(d["trucks"], json::parse(R"([{"id": "Delivery Truck", "active": false, "state": "Loading", "load": 0,
                                            "delivered": 0}])"));
}

TEST(AppMachineDump, BoughtMachinesWorkOnTheirOwn) {
    const std::string data = testsupport::FreshFolder("machines-bought");
    // The tutorial run is there for the save it leaves in the folder. The next run starts from
    // that save, so the order of the two matters.
    ASSERT_EQ(testsupport::PlayShippedScript("tutorial", data).status, 0);
    const auto run = testsupport::RunGame({"--headless", "--dev", "--script", "-", "--data-dir", data},
                                          testfiles::ReadFile(testsupport::ShippedAssets() + "/scripts/machines.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<json> dumps = DumpLines(run.out);
    // Stops here on a wrong count, since dumps[0] and dumps[1] are indexed below.
    ASSERT_EQ(dumps.size(), 2u) << run.out;
    const json& d = dumps[0];
    for (const char* area : {"arm_feed", "drone_route", "truck_line"}) EXPECT_EQ(d["unlockables"][area], "Unlocked");
    const json& arm = d["robots"][0];
    EXPECT_TRUE(arm["active"]);
    // The state is compared with the idle one only, because the exact step of the cycle at the
    // moment of the dump is not what is tested.
    EXPECT_NE(arm["state"], "IDLE") << "the arm's pallet is fed, so it keeps cycling";
    const json& drone = d["drones"][0];
    EXPECT_TRUE(drone["active"]);
    EXPECT_NE(drone["state"], "Idle") << "it has flown to its loading point and on";
    const json& truck = d["trucks"][0];
    EXPECT_TRUE(truck["active"]);
    EXPECT_GT(truck["delivered"], 0) << "boxes from the crate pallet reached the truck";
    const json& later = dumps[1]["trucks"][0];
    EXPECT_EQ(later["state"], "Emptying") << "five seconds on it is still on its trip";
}

}  // namespace
