// The shadow map's texel rectangles, and the box the light is fitted to.
#include <gtest/gtest.h>

#include "app/render/ShadowMap.h"

namespace {

using app::TexelRect;
using engine::Bounds;
using engine::Vector3;

struct RectCase {
    const char* what;
    TexelRect a, b, enclosing, overlap;
};

TEST(ShadowMap, EnclosingAndOverlapOfTexelRects) {
    const RectCase cases[] = {
        {"apart", {0, 0, 10, 10}, {20, 30, 5, 5}, {0, 0, 25, 35}, {}},
        {"crossing", {0, 0, 10, 10}, {5, 8, 10, 10}, {0, 0, 15, 18}, {5, 8, 5, 2}},
        {"one inside the other", {0, 0, 100, 100}, {10, 20, 5, 5}, {0, 0, 100, 100}, {10, 20, 5, 5}},
        {"touching edges share no texel", {0, 0, 10, 10}, {10, 0, 10, 10}, {0, 0, 20, 10}, {}},
        {"an empty one adds nothing", {0, 0, 0, 0}, {40, 50, 6, 7}, {40, 50, 6, 7}, {}},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(app::Enclosing(c.a, c.b), c.enclosing);
        EXPECT_EQ(app::Enclosing(c.b, c.a), c.enclosing);
        EXPECT_EQ(app::Overlap(c.a, c.b), c.overlap);
    }
}

Bounds FromMinMax(Vector3 min, Vector3 max) { return Bounds{(min + max) * 0.5f, (max - min) * 0.5f}; }

void ExpectBox(const Bounds& b, Vector3 min, Vector3 max) {
    EXPECT_FLOAT_EQ(b.center.x - b.extents.x, min.x);
    EXPECT_FLOAT_EQ(b.center.y - b.extents.y, min.y);
    EXPECT_FLOAT_EQ(b.center.z - b.extents.z, min.z);
    EXPECT_FLOAT_EQ(b.center.x + b.extents.x, max.x);
    EXPECT_FLOAT_EQ(b.center.y + b.extents.y, max.y);
    EXPECT_FLOAT_EQ(b.center.z + b.extents.z, max.z);
}

// The light's box grows outward to whole half units, so a marker bobbing a little at the top
// of the scene leaves the light, and so every texel of the map, where it was.
TEST(ShadowMap, SettledBoxKeepsTheLightStillWhileSomethingSmallMovesInside) {
    const glm::vec3 light = glm::normalize(glm::vec3{-0.3f, -0.8f, 0.5f});
    const Bounds low = FromMinMax({-9.4f, -0.1f, -6.4f}, {19.4f, 2.5270f, 6.4f});
    const Bounds high = FromMinMax({-9.4f, -0.1f, -6.4f}, {19.4f, 2.5294f, 6.4f});
    ExpectBox(app::ShadowMap::Settled(low), {-9.5f, -0.5f, -6.5f}, {19.5f, 3.0f, 6.5f});
    EXPECT_EQ(app::ShadowMap::FitLight(app::ShadowMap::Settled(low), light),
              app::ShadowMap::FitLight(app::ShadowMap::Settled(high), light));
    // Already on the steps: kept as it is.
    ExpectBox(app::ShadowMap::Settled(FromMinMax({-1, 0, -2}, {1, 0.5f, 2})), {-1, 0, -2}, {1, 0.5f, 2});
    // Past a step, the box grows to the next one.
    ExpectBox(app::ShadowMap::Settled(FromMinMax({-1, 0, -2}, {1, 3.01f, 2})), {-1, 0, -2}, {1, 3.5f, 2});
}

}  // namespace
