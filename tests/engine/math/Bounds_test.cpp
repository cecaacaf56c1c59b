/*
 * Checks an axis-aligned box stored as a center and half sizes, with its corners derived from
 * them. The tests share one off-center box, so mixing up center and corner or swapping axes gives
 * wrong numbers. Boundaries count as part of the box, both for points and for touching boxes.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// A 2x4x6 box from (-1, -2, -3) to (1, 2, 3), offset by (10, 0, 0).
Bounds Box() { return Bounds::FromCenterSize({10.0f, 0.0f, 0.0f}, {2.0f, 4.0f, 6.0f}); }

// Size is twice the extents, and the corners are center minus and plus extents: on x, 10 - 1 = 9
// and 10 + 1 = 11. SetMinMax goes the other way: 0 to 4 gives center 2 and extent 2.
TEST(MathBounds, CornersAndSizeFollowFromCenterAndExtents) {
    const Bounds box = Box();
    EXPECT_EQ(box.extents, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(box.size(), Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(box.min(), Vector3(9.0f, -2.0f, -3.0f));
    EXPECT_EQ(box.max(), Vector3(11.0f, 2.0f, 3.0f));
    EXPECT_EQ(Bounds::FromMinMax(box.min(), box.max()), box);
    Bounds reset;
    reset.SetMinMax({0.0f, 0.0f, 0.0f}, {4.0f, 2.0f, 8.0f});
    EXPECT_EQ(reset.center, Vector3(2.0f, 1.0f, 4.0f));
    EXPECT_EQ(reset.extents, Vector3(2.0f, 1.0f, 4.0f));
}

TEST(MathBounds, ContainsCountsTheSurfaceAsInside) {
    struct Case {
        Vector3 point;
        bool inside;
    };
    const std::vector<Case> cases = {
        {{10.0f, 0.0f, 0.0f}, true},   {{11.0f, 2.0f, 3.0f}, true},    {{9.0f, -2.0f, -3.0f}, true},
        {{11.01f, 0.0f, 0.0f}, false}, {{10.0f, -2.01f, 0.0f}, false}, {{10.0f, 0.0f, 3.5f}, false},
        {{0.0f, 0.0f, 0.0f}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Box().Contains(c.point), c.inside) << c.point;
}

TEST(MathBounds, IntersectsNeedsOverlapOnEveryAxis) {
    struct Case {
        Bounds other;
        bool intersects;
    };
    const std::vector<Case> cases = {
        {Bounds::FromMinMax({10.5f, 1.0f, 2.0f}, {12.0f, 5.0f, 9.0f}), true},     // corner overlap
        {Bounds::FromMinMax({11.0f, -1.0f, -1.0f}, {12.0f, 1.0f, 1.0f}), true},   // touching face
        {Bounds::FromMinMax({9.5f, -0.5f, -0.5f}, {10.5f, 0.5f, 0.5f}), true},    // fully inside
        {Bounds::FromMinMax({11.1f, -1.0f, -1.0f}, {12.0f, 1.0f, 1.0f}), false},  // gap on x only
        {Bounds::FromMinMax({10.0f, 2.5f, 0.0f}, {10.5f, 3.0f, 0.5f}), false},    // gap on y only
        {Bounds::FromMinMax({10.0f, 0.0f, -9.0f}, {10.5f, 0.5f, -3.5f}), false},  // gap on z only
    };
    // Asked in both directions, because the answer must not depend on which box is the caller.
    for (const auto& c : cases) {
        EXPECT_EQ(Box().Intersects(c.other), c.intersects) << c.other;
        EXPECT_EQ(c.other.Intersects(Box()), c.intersects) << c.other;
    }
}

// Each step moves only the sides that fall short. The point (12, 0, -5) pushes max x from 11 to 12
// and min z from -3 to -5. As center and extents are what is stored, moving one side changes both:
// on x the center becomes 10.5 and the extent 1.5.
TEST(MathBounds, EncapsulateGrowsOnlyTheSidesThatNeedIt) {
    Bounds box = Box();
    box.Encapsulate(Vector3{12.0f, 0.0f, -5.0f});
    EXPECT_EQ(box.min(), Vector3(9.0f, -2.0f, -5.0f));
    EXPECT_EQ(box.max(), Vector3(12.0f, 2.0f, 3.0f));
    box.Encapsulate(Vector3{10.0f, 0.0f, 0.0f});  // already inside
    EXPECT_EQ(box.min(), Vector3(9.0f, -2.0f, -5.0f));
    EXPECT_EQ(box.max(), Vector3(12.0f, 2.0f, 3.0f));
    // This box reaches beyond on two sides only: x down to 0 and y up to 6.
    box.Encapsulate(Bounds::FromMinMax({0.0f, 1.0f, 0.0f}, {1.0f, 6.0f, 1.0f}));
    EXPECT_EQ(box.min(), Vector3(0.0f, -2.0f, -5.0f));
    EXPECT_EQ(box.max(), Vector3(12.0f, 6.0f, 3.0f));
}

TEST(MathBounds, Formats) { EXPECT_EQ(Box().ToString(), "Center: (10.00, 0.00, 0.00), Extents: (1.00, 2.00, 3.00)"); }

}  // namespace
}  // namespace engine
