// The autoplay's walking map: ways around what is solid, around trigger volumes where a detour
// exists, beside a goal that lies inside something solid, and none into a closed room.
#include <gtest/gtest.h>

#include <vector>

#include "app/autoplay/NavGrid.h"
#include "engine/math/Bounds.h"

namespace {

using app::NavGrid;
using engine::Bounds;
using engine::Vector2;
using engine::Vector3;

// A 10 x 10 floor from (0, 0) in cells of 0.2.
NavGrid Floor() { return NavGrid({0, 0}, {10, 10}, 0.2f); }

Bounds Box(float x0, float z0, float x1, float z1) { return Bounds::FromMinMax({x0, 0, z0}, {x1, 1, z1}); }

// Whether the walk from `from` along `path` ever passes inside `box` (sampled finely).
bool Crosses(Vector2 from, const std::vector<Vector2>& path, const Bounds& box) {
    Vector2 at = from;
    for (Vector2 next : path) {
        for (int i = 0; i <= 100; ++i) {
            const Vector2 p = at + (next - at) * (static_cast<float>(i) / 100.0f);
            if (box.Contains({p.x, 0.5f, p.y})) return true;
        }
        at = next;
    }
    return false;
}

TEST(AppNavGrid, AnOpenFloorIsOneStraightWalk) {
    const NavGrid grid = Floor();
    const auto path = grid.FindPath({1, 1}, {8, 7});
    ASSERT_EQ(path.size(), 1u);
    EXPECT_FLOAT_EQ(path[0].x, 8.0f);
    EXPECT_FLOAT_EQ(path[0].y, 7.0f);
}

TEST(AppNavGrid, AWallIsWalkedAroundWithTheBodysMargin) {
    NavGrid grid = Floor();
    const Bounds wall = Box(4, 0, 5, 8);
    grid.Block(wall, 0.4f);
    const auto path = grid.FindPath({2, 2}, {8, 2});
    ASSERT_GE(path.size(), 2u);
    EXPECT_FALSE(Crosses({2, 2}, path, Box(3.6f, 0, 5.4f, 8.4f)));
    EXPECT_FLOAT_EQ(path.back().x, 8.0f);
}

TEST(AppNavGrid, TriggerVolumesAreAvoidedWhenADetourExistsAndCrossedWhenNot) {
    NavGrid grid = Floor();
    const Bounds pad = Box(4, 3, 6, 6);
    grid.MarkCostly(pad);
    EXPECT_FALSE(Crosses({1, 4.5f}, grid.FindPath({1, 4.5f}, {9, 4.5f}), pad));
    // A corridor whose only way runs through the pad.
    grid.Block(Box(0, 0, 10, 3), 0.0f);
    grid.Block(Box(0, 6, 10, 10), 0.0f);
    const auto through = grid.FindPath({1, 4.5f}, {9, 4.5f});
    ASSERT_FALSE(through.empty());
    EXPECT_TRUE(Crosses({1, 4.5f}, through, pad));
}

TEST(AppNavGrid, AGoalInsideSomethingSolidEndsBesideIt) {
    NavGrid grid = Floor();
    const Bounds crate = Box(6, 6, 7, 7);
    grid.Block(crate, 0.0f);
    const auto path = grid.FindPath({1, 1}, {6.5f, 6.5f});
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(grid.IsBlocked(path.back()));
    EXPECT_LT((path.back() - Vector2{6.5f, 6.5f}).magnitude(), 1.0f);
}

TEST(AppNavGrid, AClosedRoomHasNoWayIn) {
    NavGrid grid = Floor();
    for (const Bounds& side : {Box(6, 6, 9, 6.4f), Box(6, 8.6f, 9, 9), Box(6, 6, 6.4f, 9), Box(8.6f, 6, 9, 9)})
        grid.Block(side, 0.0f);
    EXPECT_TRUE(grid.FindPath({1, 1}, {7.5f, 7.5f}).empty());
    EXPECT_TRUE(grid.FindPath({1, 1}, {20, 20}).empty()) << "off the floor";
}

}  // namespace
