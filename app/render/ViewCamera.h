#pragma once
// Where the scene is seen from: the main engine::Camera when the scenes hold one (the shipped
// level's is driven by the camera rig); for a scene without a camera, a follow view of the
// object tagged "Player", else a fixed view of the floor from above at an angle.

#include <glm/glm.hpp>

#include "engine/math/Bounds.h"

namespace engine {
class SceneManager;
class Camera;
class GameObject;
}  // namespace engine

namespace app {

struct ViewCamera {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 eye{0.0f};

    glm::mat4 ViewProjection() const { return projection * view; }
};

// The view for a drawable of `aspect` (width / height); `sceneBounds` frames the fallback view.
ViewCamera ChooseView(const engine::SceneManager& scenes, float aspect, const engine::Bounds& sceneBounds);
// The same choice from a main camera and a player already found (either may be nullptr).
ViewCamera ChooseView(const engine::Camera* mainCamera, const engine::GameObject* player, float aspect,
                      const engine::Bounds& sceneBounds);
// The view of an engine camera (left-handed world: forward +Z, up +Y).
ViewCamera ViewOf(const engine::Camera& camera, float aspect);
// How wide ViewOf's view of a perspective camera is on a screen of `aspect` (width / height),
// as a camera confiner reckons width: the horizontal half-extent over the tangent of the
// camera's own half angle. The screen's aspect on landscape screens; less on portrait ones,
// whose vertical angle ViewOf widens.
float ConfinedAspect(float aspect);

}  // namespace app
