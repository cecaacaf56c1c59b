/*
 * Looks the main camera up once at start and keeps a handle to it; each later update reads that
 * camera's current rotation.
 */
#include "game/ui/FaceTowardsCamera.h"

#include "engine/loop/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace Corvanith::GameName {

void FaceTowardsCamera::Start() {
    mainCam = engine::Handle<engine::Camera>(engine::FindMainCamera(engine::Engine::Current().scenes()));
    UpdateFacing();
}

void FaceTowardsCamera::UpdateFacing() {
    const engine::Camera* camera = mainCam.Get();
    if (!camera) return;
    engine::Quaternion rotation = engine::Quaternion::Inverse(camera->transform().rotation());
    // Yaw is taken after the inversion: a camera turned by 30 degrees of yaw alone gives -30 here.
    if (_onlyYRotation) rotation = engine::Quaternion::Euler(0.0f, rotation.eulerAngles().y, 0.0f);
    transform().SetRotation(rotation);
}

}  // namespace Corvanith::GameName
