// The main camera's view on screens of different shapes: a landscape screen keeps the camera's
// vertical angle, a portrait one (a phone held upright) widens it by the square root of its
// aspect, so a phone shows more of the floor's width than the camera's angle alone would.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/glm.hpp>

#include "app/render/ViewCamera.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace {

// Where a world point lands in normalised device coordinates (x and y in -1..1 on screen).
glm::vec2 OnScreen(const app::ViewCamera& view, glm::vec3 point) {
    const glm::vec4 clip = view.ViewProjection() * glm::vec4(point, 1.0f);
    return {clip.x / clip.w, clip.y / clip.w};
}

class ViewCameraTest : public ::testing::Test {
protected:
    engine::Engine engine_;
    engine::Scene& scene_ = engine_.scenes().CreateScene("View");
    engine::Camera* camera_ = nullptr;

    void SetUp() override {
        // At the origin looking along +Z, 45 degrees high.
        engine::GameObject* object = scene_.CreateObject("Camera");
        camera_ = object->AddComponent<engine::Camera>();
        camera_->fieldOfView = 45.0f;
    }
};

TEST_F(ViewCameraTest, ScreenShapesAndWhereAPointLands) {
    // At 10 units ahead, a 45-degree view reaches 4.14 units up and, on a square screen, to
    // each side.
    const glm::vec3 side{4.14f, 0.0f, 10.0f}, top{0.0f, 4.14f, 10.0f};
    struct Case {
        const char* what;
        float aspect;
        float sideX;  // where `side` lands across the screen
        float topY;   // where `top` lands up the screen
    };
    const Case cases[] = {
        {"a square screen", 1.0f, 1.0f, 1.0f},
        {"a landscape 16:9 window keeps the vertical angle", 16.0f / 9.0f, 1.0f / (16.0f / 9.0f), 1.0f},
        {"a portrait phone", 390.0f / 844.0f, 1.0f / std::sqrt(390.0f / 844.0f), std::sqrt(390.0f / 844.0f)},
        {"a portrait quarter-width screen", 0.25f, 2.0f, 0.5f},
    };
    for (const Case& c : cases) {
        const app::ViewCamera view = app::ViewOf(*camera_, c.aspect);
        EXPECT_NEAR(OnScreen(view, side).x, c.sideX, 2e-3f) << c.what;
        EXPECT_NEAR(OnScreen(view, top).y, c.topY, 2e-3f) << c.what;
        // A confiner given ConfinedAspect puts the view's edge where it is drawn.
        const glm::vec3 edge{side.x * app::ConfinedAspect(c.aspect), 0.0f, 10.0f};
        EXPECT_NEAR(OnScreen(view, edge).x, 1.0f, 2e-3f) << c.what;
    }
}

}  // namespace
