#pragma once
// Shows the player something: on a camera action it points the virtual camera at the given
// transform and zooms in, holds, points it back at the player and zooms out. Each phase moves
// the lens from where the phase starts by the out-quad curve, one update a frame, and stops at
// the first update past the phase's end (so a few per cent short of the end value, never
// snapped to it). Every phase starts from the stored lens values, not the lens's current ones.

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Corvanith::GameName {

class CameraController : public engine::Component {
public:
    // Abandons a running zoom where it stands and starts a new one on `target`.
    void ZoomInAtPosition(engine::Transform* target);
    // Makes `target` both the follow and the look-at target of the zoomed camera.
    void SetCameraTarget(engine::Transform* target);
    // The out-quad curve, 1 - (1 - t)^2 (unclamped: it falls again past t = 1).
    static float EaseOut(float t);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(auto& type) {
        type.Field("_camera", &CameraController::_camera);
        type.Field("_followCamera", &CameraController::_followCamera);
        type.Field("_zoomDuration", &CameraController::_zoomDuration);
        type.Field("_targetFOV", &CameraController::_targetFOV);
        type.Field("_targetOrthoSize", &CameraController::_targetOrthoSize);
        type.Field("_holdDelay", &CameraController::_holdDelay);
        type.Field("_playerTransform", &CameraController::_playerTransform);
        type.Field("_originalFOV", &CameraController::_originalFOV);
        type.Field("_originalOrthoSize", &CameraController::_originalOrthoSize);
    }

private:
    // The lens values a phase moves between.
    struct Lens {
        float fieldOfView;
        float orthoSize;
    };

    engine::Co Co_ZoomInAtPosition();
    // One zoom phase from `from` to `to`, one lens update a frame.
    engine::Co Zoom(Lens from, Lens to);
    void SetLens(Lens from, Lens to, float e);

    engine::Handle<engine::VirtualCamera> _camera;
    // Not driven here: the level's follow camera, kept for the scene's wiring.
    engine::Handle<engine::VirtualCamera> _followCamera;
    float _zoomDuration = 0.5f;
    float _targetFOV = 0.0f;
    float _targetOrthoSize = 5.0f;
    float _holdDelay = 0.0f;
    engine::Handle<engine::Transform> _playerTransform;
    // The lens the zoom starts from and returns to; level data, never re-read from the camera.
    float _originalFOV = 0.0f;
    float _originalOrthoSize = 0.0f;
    engine::EventConnection _cameraActionConnection;
};

}  // namespace Corvanith::GameName
