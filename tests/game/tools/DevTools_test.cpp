// The level's developer tools: the spawner's placement and the release model swap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/scene/Transform.h"
#include "game/support/WorldFixture.h"
#include "game/tools/SpawnOnButton.h"
#include "game/tools/support/ToolsWorld.h"

namespace {

using Corvanith::GameName::SpawnOnButton;

class DevToolsTest : public gametest::WorldFixture<toolstest::ToolsWorld> {};

TEST_F(DevToolsTest, SpawnsInsideTheRangeAroundTheSpawnerAndReachesItsExtent) {
    auto& world = Start("DevTools");
    auto& spawner = world.Get<SpawnOnButton>("Spawner");
    const engine::Vector3 centre{4, 1, -2}, range{1, 2, 0.5f};
    engine::Vector3 reach{0, 0, 0};
    for (int i = 0; i < 300; ++i) {
        engine::GameObject* copy = spawner.Spawn();
        ASSERT_NE(copy, nullptr);
        const engine::Vector3 o = copy->transform().position() - centre;
        // Inside the ellipsoid the range spans (the unit ball scaled per axis).
        const float q =
            (o.x / range.x) * (o.x / range.x) + (o.y / range.y) * (o.y / range.y) + (o.z / range.z) * (o.z / range.z);
        EXPECT_LE(q, 1.0f + 1e-4f) << "offset " << o.x << ", " << o.y << ", " << o.z;
        const engine::Quaternion r = copy->transform().rotation();
        EXPECT_FLOAT_EQ(r.w, 1.0f);
        reach = {std::max(reach.x, std::abs(o.x)), std::max(reach.y, std::abs(o.y)), std::max(reach.z, std::abs(o.z))};
    }
    // Each axis uses its own share of the range, not another axis's or a fixed one.
    EXPECT_GT(reach.x, 0.7f * range.x);
    EXPECT_GT(reach.y, 0.7f * range.y);
    EXPECT_GT(reach.z, 0.7f * range.z);
}

TEST_F(DevToolsTest, AZeroRangeSpawnsExactlyAtTheSpawner) {
    auto& world = Start("DevTools");
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* copy = world.Get<SpawnOnButton>("Exact Spawner").Spawn();
        ASSERT_NE(copy, nullptr);
        const engine::Vector3 at = copy->transform().position();
        EXPECT_EQ(at.x, -3.0f);
        EXPECT_EQ(at.y, 0.5f);
        EXPECT_EQ(at.z, 7.0f);
    }
}

TEST_F(DevToolsTest, ASpawnerWithoutATemplateWarnsAndMakesNothing) {
    auto& world = Start("DevTools");
    const std::size_t roots = world.Scene().GetRootGameObjects().size();
    EXPECT_EQ(world.Get<SpawnOnButton>("Empty Spawner").Spawn(), nullptr);
    EXPECT_EQ(LogCount("SpawnOnButton on Empty Spawner has no template to copy", engine::LogLevel::Warning), 1u);
    EXPECT_EQ(world.Scene().GetRootGameObjects().size(), roots);
}

TEST_F(DevToolsTest, TheModelSwapHidesThePlaceholdersThenShowsTheReleaseModels) {
    auto& world = Start("DevTools");
    world.Frame();
    EXPECT_FALSE(world.Object("Placeholder").activeSelf());
    EXPECT_TRUE(world.Object("Release").activeSelf());
    // Named in both lists: the showing pass runs second, whatever the model's start state.
    EXPECT_TRUE(world.Object("Shared").activeSelf());
    EXPECT_TRUE(world.Object("Shared Off").activeSelf());
}

}  // namespace
