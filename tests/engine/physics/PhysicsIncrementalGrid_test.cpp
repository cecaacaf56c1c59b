// The grid the world keeps between steps, against brute force: boxes placed, moved (a little,
// far, out of the grid and back), erased and renamed; every pair of intersecting boxes must be
// found from either side, each neighbour once.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/physics/IncrementalGrid.h"

namespace {

using engine::Bounds;
using engine::IncrementalGrid;
using engine::Vector3;

struct Lcg {
    std::uint64_t state;
    float Next(float lo, float hi) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return lo + (hi - lo) * static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
    }
};

Bounds RandomBox(Lcg& rng) {
    const float pick = rng.Next(0, 1);
    if (pick < 0.02f) return Bounds{Vector3{0, std::numeric_limits<float>::quiet_NaN(), 0}, Vector3{1, 1, 1}};
    if (pick < 0.04f) return Bounds{Vector3{3e9f, 0, 0}, Vector3{1, 1, 1}};  // past the packed cells
    const Vector3 c{rng.Next(-20, 20), rng.Next(-2, 2), rng.Next(-20, 20)};
    const float s = pick < 0.08f ? rng.Next(5, 30) : rng.Next(0, 2);  // a few span many cells
    return Bounds{c, Vector3{s * rng.Next(0, 1), s * rng.Next(0, 1), s * rng.Next(0, 1)}};
}

// The world's boxes by id; an id missing from the map is not in the grid.
using Boxes = std::map<std::uint32_t, Bounds>;

void ExpectMatchesBruteForce(const IncrementalGrid& grid, const Boxes& boxes, const char* when) {
    std::set<std::pair<std::uint32_t, std::uint32_t>> expected, found;
    for (const auto& [i, a] : boxes)
        for (const auto& [j, b] : boxes)
            if (i < j && a.Intersects(b)) expected.insert({i, j});
    for (const auto& [id, box] : boxes) {
        ASSERT_TRUE(grid.Holds(id)) << when;
        std::map<std::uint32_t, int> visits;
        grid.ForEachNear(id, [&](std::uint32_t other) { ++visits[other]; });
        for (const auto& [other, count] : visits) {
            EXPECT_EQ(count, 1) << when << ": " << id << " met " << other << " more than once";
            ASSERT_TRUE(boxes.contains(other)) << when << ": " << other << " is not in the grid";
            if (box.Intersects(boxes.at(other))) found.insert({std::min(id, other), std::max(id, other)});
        }
    }
    EXPECT_EQ(found, expected) << when;
}

class PhysicsIncrementalGrid : public ::testing::TestWithParam<float> {};

TEST_P(PhysicsIncrementalGrid, NeighboursMatchBruteForceAsBoxesMoveLeaveAndAreRenamed) {
    IncrementalGrid grid;
    grid.Reset(GetParam());
    Lcg rng{99};
    Boxes boxes;
    for (std::uint32_t id = 0; id < 300; ++id) {
        boxes[id] = RandomBox(rng);
        grid.Place(id, boxes[id]);
    }
    ExpectMatchesBruteForce(grid, boxes, "placed");

    for (int round = 0; round < 6; ++round) {
        for (auto& [id, box] : boxes) {
            const float pick = rng.Next(0, 1);
            if (pick < 0.2f) {
                box.center = box.center + Vector3{rng.Next(-1, 1), 0, rng.Next(-1, 1)};  // mostly the same cells
            } else if (pick < 0.3f) {
                box = RandomBox(rng);
            } else {
                continue;
            }
            grid.Place(id, box);
        }
        // As the world unlists a slot: the last id takes the place of the one leaving.
        for (int k = 0; k < 10; ++k) {
            const auto at = static_cast<long>(rng.Next(0, 0.999f) * static_cast<float>(boxes.size()));
            const std::uint32_t leaving = std::next(boxes.begin(), at)->first;
            const std::uint32_t last = boxes.rbegin()->first;
            grid.Erase(leaving);
            const Bounds kept = boxes.at(last);
            boxes.erase(leaving);
            if (leaving != last) {
                grid.Rename(last, leaving);
                boxes.erase(last);
                boxes[leaving] = kept;
                EXPECT_FALSE(grid.Holds(last));
            }
        }
        for (int k = 0; k < 8; ++k) {
            const std::uint32_t id = boxes.empty() ? 0 : boxes.rbegin()->first + 1;
            boxes[id] = RandomBox(rng);
            grid.Place(id, boxes[id]);
        }
        ExpectMatchesBruteForce(grid, boxes, ("round " + std::to_string(round)).c_str());
    }
}

// 0.05 makes most boxes loose; 1000 puts nearly all in one cell.
INSTANTIATE_TEST_SUITE_P(PhysicsCellSizes, PhysicsIncrementalGrid, ::testing::Values(0.05f, 0.7f, 2.5f, 1000.0f));

TEST(PhysicsIncrementalGridReset, EmptiesTheGridAndKeepsWorkingAfterwards) {
    IncrementalGrid grid;
    grid.Reset(1.0f);
    grid.Place(0, Bounds{Vector3{0, 0, 0}, Vector3{1, 1, 1}});
    grid.Place(1, Bounds{Vector3{0.5f, 0, 0}, Vector3{1, 1, 1}});
    grid.Reset(4.0f);
    EXPECT_FALSE(grid.Holds(0));
    EXPECT_FALSE(grid.Holds(1));
    EXPECT_EQ(grid.cellSize(), 4.0f);
    Boxes boxes{{1, Bounds{Vector3{0.5f, 0, 0}, Vector3{1, 1, 1}}}, {2, Bounds{Vector3{2, 0, 0}, Vector3{1, 1, 1}}}};
    for (const auto& [id, box] : boxes) grid.Place(id, box);
    ExpectMatchesBruteForce(grid, boxes, "after reset");
}

}  // namespace
