// The shipped level's camera, headless: the follow camera is on the player with the level's
// lens, and at each wall the confiner keeps the view where the floor fills it. In the level's
// 16:9 view from 11 up and 8 behind, the footprint is deeper (15.3) than the 12.8 deep box,
// so along the view its near edge sits on the south wall with the overhang beyond the north
// wall and the camera holds its depth wherever the player walks. Across, the box covers both
// halls (28.8 wide) and the footprint is 20.0 wide at the player's depth: the camera follows
// the player sideways until the footprint's edge reaches a side wall, and holds there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/support/RunGame.h"

namespace {

using nlohmann::json;

constexpr double kPi = 3.14159265358979323846;
constexpr double kHeight = 11.0, kBehind = 8.0, kHalfFov = 22.5 * kPi / 180.0, kAspect = 1.7778;
constexpr double kBoxWestX = -9.4, kBoxEastX = 19.4, kBoxHalfZ = 6.4;

// Where the confiner puts the camera for a player at `playerX`, worked out from the view's
// geometry alone.
struct Expected {
    double x = 0.0, z = 0.0;
};
Expected HeldCamera(double playerX) {
    const double pitch = std::atan2(kHeight, kBehind);
    const double nearReach = kHeight / std::tan(pitch + kHalfFov), farReach = kHeight / std::tan(pitch - kHalfFov);
    const double halfWidth = std::hypot(kHeight, kBehind) * std::tan(kHalfFov) * kAspect;
    EXPECT_GT(farReach - nearReach, 2 * kBoxHalfZ) << "the premise: deeper than the box";
    EXPECT_LT(2 * halfWidth, kBoxEastX - kBoxWestX) << "the premise: narrower than the box";
    return Expected{std::clamp(playerX, kBoxWestX + halfWidth, kBoxEastX - halfWidth), -kBoxHalfZ - nearReach};
}

std::vector<json> Dumps(const std::string& script) {
    const auto run =
        testsupport::RunGame({"--headless", "--script", "-", "--data-dir", testsupport::FreshFolder("camera")}, script);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<json> dumps;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) dumps.push_back(json::parse(line));
    return dumps;
}

TEST(AppShippedCamera, FollowViewOnThePlayerHeldOverTheFloorAtEachWall) {
    // South, then along the south wall east and west, then north, then through the doorway to
    // the packing hall's far wall: each stop but the first is at a wall.
    const std::vector<json> dumps = Dumps("wait 4\ndump\n"
                                          "move 0 -5.5\nwait 2\ndump\n"
                                          "move 8.5 -5.5\nwait 2\ndump\n"
                                          "move -8.5 -5.5\nwait 2\ndump\n"
                                          "move 0 -5.5\nmove 0 5.5\nwait 2\ndump\n"
                                          "move 0 -1.2\nmove 18.5 -1.2\nwait 2\ndump\n");
    ASSERT_EQ(dumps.size(), 6u);
    const char* where[] = {"start", "south wall", "east of the first hall", "west wall", "north wall", "far east wall"};
    for (std::size_t i = 0; i < dumps.size(); ++i) {
        const json& camera = dumps[i]["camera"];
        const json& player = dumps[i]["player"]["position"];
        ASSERT_TRUE(camera.is_object()) << dumps[i].dump();
        const Expected held = HeldCamera(player[0].get<double>());
        EXPECT_EQ(camera["follow"], "Player") << where[i];
        EXPECT_EQ(camera["lookAt"], "Player") << where[i];
        EXPECT_FLOAT_EQ(camera["fieldOfView"].get<float>(), 45.0f) << where[i];
        EXPECT_FLOAT_EQ(camera["orthographicSize"].get<float>(), 5.0f) << where[i];
        EXPECT_NEAR(camera["position"][0].get<double>(), held.x, 1e-3) << where[i];
        EXPECT_NEAR(camera["position"][1].get<double>(), player[1].get<double>() + kHeight, 1e-3) << where[i];
        EXPECT_NEAR(camera["position"][2].get<double>(), held.z, 1e-3) << where[i];
    }
    // The stops reached their walls; at the side walls the camera held back from the player,
    // between them it went along.
    EXPECT_LT(dumps[1]["player"]["position"][2].get<double>(), -5.0);
    EXPECT_GT(dumps[2]["player"]["position"][0].get<double>(), 8.0);
    EXPECT_NEAR(dumps[2]["camera"]["position"][0].get<double>(), dumps[2]["player"]["position"][0].get<double>(), 1e-3);
    EXPECT_LT(dumps[3]["player"]["position"][0].get<double>(), -8.0);
    EXPECT_GT(dumps[3]["camera"]["position"][0].get<double>(), 0.0);
    EXPECT_GT(dumps[4]["player"]["position"][2].get<double>(), 5.0);
    EXPECT_GT(dumps[5]["player"]["position"][0].get<double>(), 18.0);
    EXPECT_LT(dumps[5]["camera"]["position"][0].get<double>(), 10.0);
}

}  // namespace
