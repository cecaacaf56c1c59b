/*
 * While enabled, listens to GameplayEvents::CameraAction and turns each signal into one coroutine:
 * zoom in, hold, retarget to the player, zoom out. Both zoom phases share Zoom, which turns
 * elapsed time into an eased fraction and leaves the lens write to SetLens.
 */
#include "game/camera/CameraController.h"

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "game/economy/GameplayEvents.h"

namespace Corvanith::GameName {

void CameraController::OnEnable() {
    _cameraActionConnection =
        GameplayEvents::CameraAction.Connect([this](engine::Transform* target) { ZoomInAtPosition(target); });
}

void CameraController::OnDisable() { _cameraActionConnection.Disconnect(); }

void CameraController::ZoomInAtPosition(engine::Transform* target) {
    // Without this, an earlier zoom would go on writing the same lens each frame and later pull
    // the target back to the player.
    StopAllCoroutines();
    SetCameraTarget(target);
    StartCoroutine(Co_ZoomInAtPosition());
}

void CameraController::SetCameraTarget(engine::Transform* target) {
    if (engine::VirtualCamera* camera = _camera.Get()) {
        camera->follow = target;
        camera->lookAt = target;
    }
}

float CameraController::EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }

engine::Co CameraController::Co_ZoomInAtPosition() {
    const Lens original{_originalFOV, _originalOrthoSize}, zoomed{_targetFOV, _targetOrthoSize};
    co_await Zoom(original, zoomed);
    co_await engine::WaitSeconds{_holdDelay};
    // Retargeted before the zoom out, so the camera already follows the player while the view
    // widens.
    SetCameraTarget(_playerTransform.Get());
    co_await Zoom(zoomed, original);
}

engine::Co CameraController::Zoom(Lens from, Lens to) {
    // Also keeps the division by _zoomDuration below away from zero.
    if (_zoomDuration <= 0.0f) {
        // No time to ease over: the phase is its end value, held for its one frame.
        SetLens(from, to, 1.0f);
        co_await engine::NextFrame{};
        co_return;
    }
    float t = 0.0f;
    do {
        t += engine::Time().deltaTime / _zoomDuration;
        SetLens(from, to, engine::Mathf::Clamp01(EaseOut(t)));
        // The lens is set before the test, so the step that passes 1 still counts. With a duration
        // of 0.5 and frames of 0.2 s, t runs 0.4, 0.8, 1.2 and the last fraction is 1 - 0.2 * 0.2
        // = 0.96.
        co_await engine::NextFrame{};
    } while (t <= 1.0f);
}

void CameraController::SetLens(Lens from, Lens to, float e) {
    engine::VirtualCamera* camera = _camera.Get();
    if (!camera) return;
    camera->fieldOfView = engine::Mathf::LerpUnclamped(from.fieldOfView, to.fieldOfView, e);
    camera->orthographicSize = engine::Mathf::LerpUnclamped(from.orthoSize, to.orthoSize, e);
}

}  // namespace Corvanith::GameName
