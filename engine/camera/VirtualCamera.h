#pragma once
// A virtual camera: where the main camera should be and what it should show. It moves nothing
// itself; the CameraBrain on the main camera drives the real camera from the active one.
//
// Pose: with a follow target the camera sits at the target's world position plus
// `followOffset` (world axes); without one it sits at its own object's position. With a look-at
// target it turns to face that target's position; without one it keeps its own object's
// rotation.
//
// The active virtual camera is the one with the highest `priority` among the enabled ones on
// active objects; between equal priorities the one enabled most recently wins, so enabling a
// camera of the same priority hands the view over to it.

#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class CameraConfiner;

// A position and a rotation in world space.
struct CameraPose {
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
};

class VirtualCamera : public Component {
public:
    // What the camera follows (its position plus the offset), and what it looks at.
    Handle<Transform> follow;
    Handle<Transform> lookAt;
    // Lens values handed to the main camera: vertical field of view (degrees) and half the
    // height of an orthographic view (world units).
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    // Where the camera sits relative to the follow target, world axes.
    Vector3 followOffset{0.0f, 0.0f, -10.0f};
    // Time constant of the main camera's approach to this pose, seconds: each frame closes
    // 1 - exp(-dt / damping) of the remaining gap (position and rotation). 0 snaps.
    float damping = 0.0f;
    // Higher wins the view.
    int priority = 10;
    // Keeps this camera's view over a box of the level; none leaves it unconfined.
    Handle<CameraConfiner> confiner;

    // The pose this camera asks for now, before confinement and damping.
    CameraPose DesiredPose() const;

    // The active virtual camera (see the header comment), or nullptr when none is enabled.
    static VirtualCamera* Active();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(auto& type) {
        type.Field("follow", &VirtualCamera::follow)
            .Field("lookAt", &VirtualCamera::lookAt)
            .Field("fieldOfView", &VirtualCamera::fieldOfView)
            .Field("orthographicSize", &VirtualCamera::orthographicSize)
            .Field("followOffset", &VirtualCamera::followOffset)
            .Field("damping", &VirtualCamera::damping)
            .Field("priority", &VirtualCamera::priority)
            .Field("confiner", &VirtualCamera::confiner);
    }

private:
    // When this camera was last enabled, counted across all virtual cameras (ties of priority).
    unsigned long long enabledOrder_ = 0;
};

}  // namespace engine
