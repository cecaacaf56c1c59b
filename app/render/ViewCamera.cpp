#include "app/render/ViewCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"

namespace app {
namespace {

glm::vec3 Vec(const engine::Vector3& v) { return {v.x, v.y, v.z}; }

glm::mat4 Perspective(float fovDegrees, float aspect) {
    return glm::perspectiveLH_NO(glm::radians(fovDegrees), aspect, 0.3f, 1000.0f);
}

ViewCamera LookAt(glm::vec3 eye, glm::vec3 target, glm::mat4 projection) {
    return ViewCamera{glm::lookAtLH(eye, target, glm::vec3{0, 1, 0}), projection, eye};
}

engine::GameObject* FindPlayer(const engine::SceneManager& scenes) {
    const engine::Scene* active = scenes.GetActiveScene();
    if (!active) return nullptr;
    for (engine::GameObject* object : active->AllObjects())
        if (object->activeInHierarchy() && object->CompareTag("Player")) return object;
    return nullptr;
}

// Behind and above the player, looking down at it, as a top-down mobile view does.
ViewCamera FollowView(const engine::GameObject& player, float aspect) {
    const glm::vec3 target = Vec(player.transform().position());
    return LookAt(target + glm::vec3{0.0f, 11.0f, -8.0f}, target, Perspective(45.0f, aspect));
}

// From the south, 50 degrees above the floor, far enough to see all of it.
ViewCamera FloorView(const engine::Bounds& bounds, float aspect) {
    const glm::vec3 centre = Vec(bounds.center);
    const float reach = std::max({bounds.extents.x, bounds.extents.z, 2.0f});
    const float distance = reach * 2.2f / std::min(aspect, 1.0f);
    const glm::vec3 direction = glm::normalize(glm::vec3{0.0f, 1.19f, -1.0f});
    return LookAt(centre + direction * distance, centre, Perspective(45.0f, aspect));
}

// A portrait screen (a phone held upright) widens the vertical angle as the screen narrows, by
// the square root of its aspect: halfway (in proportion) between cutting the floor's sides away
// and keeping a square screen's width, which would show mostly sky above and below the floor.
float VerticalFieldOfView(float fovDegrees, float aspect) {
    const float fov = glm::radians(fovDegrees);
    if (aspect >= 1.0f || aspect <= 0.0f) return fov;
    return 2.0f * std::atan(std::tan(fov * 0.5f) / std::sqrt(aspect));
}

}  // namespace

ViewCamera ViewOf(const engine::Camera& camera, float aspect) {
    const engine::Transform& t = camera.transform();
    const glm::vec3 eye = Vec(t.position());
    const glm::mat4 view = glm::lookAtLH(eye, eye + Vec(t.forward()), Vec(t.up()));
    const float nearPlane = std::max(camera.nearClipPlane, 1e-3f);
    const float farPlane = std::max(camera.farClipPlane, nearPlane + 1e-3f);
    glm::mat4 projection;
    if (camera.orthographic) {
        const float h = camera.orthographicSize, w = h * aspect;
        projection = glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane);
    } else {
        projection =
            glm::perspectiveLH_NO(VerticalFieldOfView(camera.fieldOfView, aspect), aspect, nearPlane, farPlane);
    }
    return ViewCamera{view, projection, eye};
}

float ConfinedAspect(float aspect) { return aspect >= 1.0f || aspect <= 0.0f ? aspect : std::sqrt(aspect); }

ViewCamera ChooseView(const engine::SceneManager& scenes, float aspect, const engine::Bounds& sceneBounds) {
    const engine::Camera* camera = engine::FindMainCamera(scenes);
    return ChooseView(camera, camera ? nullptr : FindPlayer(scenes), aspect, sceneBounds);
}

ViewCamera ChooseView(const engine::Camera* mainCamera, const engine::GameObject* player, float aspect,
                      const engine::Bounds& sceneBounds) {
    if (mainCamera) return ViewOf(*mainCamera, aspect);
    if (player) return FollowView(*player, aspect);
    return FloorView(sceneBounds, aspect);
}

}  // namespace app
