// The culling volume: boxes against a perspective and an orthographic view, the part of the
// view volume a scene fills, and which casters can throw a shadow onto a region.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/Frustum.h"
#include "app/render/ViewCamera.h"

namespace {

using engine::Bounds;
using engine::Vector3;

struct BoxCase {
    const char* what;
    Vector3 centre;
    Vector3 size;
    bool inside;
};

// From (0, 0, -10) along +Z, 60 degrees high, square, near 0.3, far 100: at z = 0 the view
// reaches 5.77 to each side.
app::ViewCamera PerspectiveView() {
    const glm::vec3 eye{0, 0, -10};
    return {glm::lookAtLH(eye, glm::vec3{0, 0, 0}, glm::vec3{0, 1, 0}),
            glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f), eye};
}

TEST(Frustum, BoxesAgainstAPerspectiveView) {
    const app::Frustum frustum = app::Frustum::FromViewProjection(PerspectiveView().ViewProjection());
    const BoxCase cases[] = {
        {"in the middle", {0, 0, 0}, {1, 1, 1}, true},
        {"behind the eye", {0, 0, -20}, {1, 1, 1}, false},
        {"between the eye and the near plane", {0, 0, -9.9f}, {0.1f, 0.1f, 0.1f}, false},
        {"beyond the far plane", {0, 0, 95}, {2, 2, 2}, false},
        {"just before the far plane", {0, 0, 89}, {2, 2, 2}, true},
        {"far to the left", {-50, 0, 0}, {1, 1, 1}, false},
        {"across the left edge", {-6, 0, 0}, {2, 2, 2}, true},
        {"just outside the left edge", {-8, 0, 0}, {2, 2, 2}, false},
        {"just outside the right edge", {8, 0, 0}, {2, 2, 2}, false},
        {"above the top edge", {0, 8, 0}, {2, 2, 2}, false},
        {"below the bottom edge", {0, -8, 0}, {2, 2, 2}, false},
        {"around the eye", {0, 0, -10}, {50, 50, 50}, true},
        {"a flat floor under the view", {0, -5, 0}, {40, 0, 40}, true},
    };
    for (const BoxCase& c : cases)
        EXPECT_EQ(frustum.Intersects(Bounds::FromCenterSize(c.centre, c.size)), c.inside) << c.what;
}

TEST(Frustum, BoxesAgainstAnOrthographicView) {
    const glm::vec3 eye{0, 0, -10};
    const app::ViewCamera view{glm::lookAtLH(eye, glm::vec3{0, 0, 0}, glm::vec3{0, 1, 0}),
                               glm::orthoLH_NO(-5.0f, 5.0f, -5.0f, 5.0f, 0.3f, 100.0f), eye};
    const app::Frustum frustum = app::Frustum::FromViewProjection(view.ViewProjection());
    const BoxCase cases[] = {
        {"far ahead, in line", {0, 0, 80}, {1, 1, 1}, true},
        {"across the right edge", {5.5f, 0, 0}, {2, 2, 2}, true},
        {"beside the right edge", {6.5f, 0, 0}, {2, 2, 2}, false},
        {"level with the eye but wide of it", {0, 7, -10}, {1, 1, 1}, false},
    };
    for (const BoxCase& c : cases)
        EXPECT_EQ(frustum.Intersects(Bounds::FromCenterSize(c.centre, c.size)), c.inside) << c.what;
}

TEST(Frustum, ViewVolumeBoxStopsAtTheScenesFarSide) {
    const app::ViewCamera view = PerspectiveView();
    const Bounds scene = Bounds::FromCenterSize({0, 0, 0}, {4, 4, 4});
    const Bounds box = app::ViewVolumeBox(view, scene);
    // The scene ends 12 units in front of the eye, so the box must not run to the far plane.
    EXPECT_NEAR(box.max().z, 2.0f, 1e-3f);
    EXPECT_NEAR(box.min().z, -9.7f, 1e-3f);
    // At 12 units deep a 60 degree view is 2 * 12 * tan(30) wide.
    EXPECT_NEAR(box.max().x, 12.0f * 0.57735f, 1e-2f);
    EXPECT_NEAR(box.min().y, -12.0f * 0.57735f, 1e-2f);
}

TEST(Frustum, TransformBoundsEnclosesARotatedBox) {
    // A unit cube turned 45 degrees about Y spans sqrt(2) across X and Z.
    const glm::mat4 turn = glm::rotate(glm::mat4{1.0f}, glm::radians(45.0f), glm::vec3{0, 1, 0});
    const glm::mat4 m = glm::translate(glm::mat4{1.0f}, glm::vec3{3, 0, 0}) * turn;
    const Bounds box = app::TransformBounds(m, Bounds::FromCenterSize({0, 0, 0}, {1, 1, 1}));
    EXPECT_NEAR(box.center.x, 3.0f, 1e-5f);
    EXPECT_NEAR(box.extents.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(box.extents.y, 0.5f, 1e-5f);
    EXPECT_NEAR(box.extents.z, 0.7071f, 1e-4f);
}

struct CasterCase {
    const char* what;
    Vector3 centre;
    bool reaches;
};

TEST(Frustum, ShadowReachFollowsTheLight) {
    // The light falls 45 degrees down towards +X: a point 3 above the floor shades the floor
    // 3 further along X.
    const glm::vec3 direction = glm::normalize(glm::vec3{1, -1, 0});
    const glm::mat4 lightView = glm::lookAtLH(-10.0f * direction, glm::vec3{0, 0, 0}, glm::vec3{0, 1, 0});
    const app::ShadowReach reach(lightView, Bounds::FromCenterSize({0, 0, 0}, {2, 0.1f, 2}));
    const CasterCase cases[] = {
        {"up the light from the region", {-3, 3, 0}, true},
        {"far up the light", {-20, 20, 0}, true},
        {"straight above: its shadow falls past the region", {0, 3, 0}, false},
        {"down the light, below the floor", {3, -3, 0}, false},
        {"up the light but off to the side", {-3, 3, 5}, false},
        {"in the region", {0, 0, 0}, true},
    };
    for (const CasterCase& c : cases)
        EXPECT_EQ(reach.Reaches(Bounds::FromCenterSize(c.centre, {1, 1, 1})), c.reaches) << c.what;
}

TEST(Frustum, IntersectionOfBoxes) {
    Bounds out = Bounds::FromCenterSize({9, 9, 9}, {1, 1, 1});
    const Bounds kept = out;
    EXPECT_FALSE(
        app::Intersection(Bounds::FromMinMax({0, 0, 0}, {1, 1, 1}), Bounds::FromMinMax({2, 0, 0}, {3, 1, 1}), out));
    EXPECT_EQ(out, kept);
    ASSERT_TRUE(
        app::Intersection(Bounds::FromMinMax({0, 0, 0}, {2, 2, 2}), Bounds::FromMinMax({1, -1, 1}, {3, 1, 3}), out));
    EXPECT_EQ(out, Bounds::FromMinMax({1, 0, 1}, {2, 1, 2}));
}

}  // namespace
