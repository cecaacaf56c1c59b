#include "engine/camera/CameraBrain.h"

#include <cmath>

#include "engine/camera/CameraConfiner.h"
#include "engine/loop/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

void CameraBrain::LateUpdate() {
    VirtualCamera* source = VirtualCamera::Active();
    Camera* camera = GetComponent<Camera>();
    drivenBy_ = source;
    if (!source || !camera) return;
    camera->fieldOfView = source->fieldOfView;
    camera->orthographicSize = source->orthographicSize;
    const CameraPose target = Target(*source, *camera);
    const CameraPose pose = placed_ ? Approach(target, source->damping) : target;
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    placed_ = true;
}

CameraPose CameraBrain::Target(const VirtualCamera& source, const Camera& camera) const {
    CameraPose pose = source.DesiredPose();
    if (const CameraConfiner* confiner = source.confiner.Get()) {
        const ViewLens lens{camera.fieldOfView, camera.orthographic, camera.orthographicSize, aspect};
        pose.position = confiner->Confine(pose.position, pose.rotation, lens);
    }
    return pose;
}

CameraPose CameraBrain::Approach(const CameraPose& target, float damping) const {
    if (damping <= 0.0f) return target;
    // Exponential approach: the same gap closes in the same time whatever the frame rate.
    const float step = 1.0f - std::exp(-Time().deltaTime / damping);
    return CameraPose{Vector3::LerpUnclamped(transform().position(), target.position, step),
                      Quaternion::Slerp(transform().rotation(), target.rotation, step)};
}

}  // namespace engine
