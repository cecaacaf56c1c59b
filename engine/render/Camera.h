#pragma once
// A camera component: how the scene is projected; its object's transform gives the viewpoint
// (position, and rotation with forward along +Z and up along +Y).

#include "engine/scene/Component.h"

namespace engine {

class SceneManager;

// The projection a front end uses to draw the scenes; the first active one is the main camera.
class Camera : public Component {
public:
    // Vertical field of view of the perspective projection, degrees.
    float fieldOfView = 60.0f;
    // Whether the projection is orthographic instead of perspective.
    bool orthographic = false;
    // Half the height of the orthographic view, world units.
    float orthographicSize = 5.0f;
    // Distance to the near clipping plane.
    float nearClipPlane = 0.3f;
    // Distance to the far clipping plane.
    float farClipPlane = 1000.0f;

    // Serialised fields.
    static void Describe(auto& type) {
        type.Field("fieldOfView", &Camera::fieldOfView)
            .Field("orthographic", &Camera::orthographic)
            .Field("orthographicSize", &Camera::orthographicSize)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane);
    }
};

// The main camera: the first enabled camera on an active object, searching the active scene
// first, then the other loaded scenes in load order; nullptr when there is none.
Camera* FindMainCamera(const SceneManager& scenes);

}  // namespace engine
