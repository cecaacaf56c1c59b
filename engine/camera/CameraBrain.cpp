/*
 * Places this object where the active virtual camera wants it, once per LateUpdate. The chosen
 * source goes through Target, which confines its desired pose, and then through Approach, which
 * covers part of the gap from where the object stands now. Both steps keep their last inputs as a
 * float key and hand back the stored result while those inputs stay bit for bit the same.
 */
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
    // Components are only ever added at the end, so the first Camera stays the first one
    // while it lives: looked up again only when it is gone.
    Camera* camera = camera_.Get();
    if (!camera) {
        camera = GetComponent<Camera>();
        camera_ = camera;
    }
    drivenBy_ = source;
    if (!source || !camera) return;
    // The lens is copied before Target runs, because both the key and the confinement read it from
    // the camera.
    camera->fieldOfView = source->fieldOfView;
    camera->orthographicSize = source->orthographicSize;
    const CameraPose target = Target(*source, *camera);
    // placed_ is never cleared here, so a source that appears after a spell with none is
    // approached from where the camera was left.
    const CameraPose pose = placed_ ? Approach(target, source->damping) : target;
    transform().SetPosition(pose.position);
    transform().SetRotation(pose.rotation);
    placed_ = true;
}

CameraBrain::TargetKey CameraBrain::TargetInputs(const VirtualCamera& source, const Camera& camera) const {
    TargetKey key;
    key.Add(source.transform().position()).Add(source.transform().rotation()).Add(source.followOffset);
    // The 1 or 0 ahead of each target keeps a missing one distinct from one at the origin.
    for (const Transform* target : {source.follow.Get(), source.lookAt.Get()}) {
        key.Add(target ? 1.0f : 0.0f);
        if (target) key.Add(target->position());
    }
    key.Add(camera.fieldOfView).Add(camera.orthographic ? 1.0f : 0.0f).Add(camera.orthographicSize).Add(aspect);
    if (const CameraConfiner* confiner = source.confiner.Get()) {
        // The box's rotation is left out because WorldBox ignores it. With a confiner and both
        // targets the key holds 34 of its 40 floats.
        const Transform& box = confiner->transform();
        key.Add(box.position()).Add(box.lossyScale()).Add(confiner->center).Add(confiner->size);
    }
    return key;
}

CameraPose CameraBrain::Target(const VirtualCamera& source, const Camera& camera) {
    const TargetKey key = TargetInputs(source, camera);
    const CameraConfiner* confiner = source.confiner.Get();
    if (hasTarget_ && lastSource_ == &source && lastConfiner_ == confiner && key == targetKey_) return target_;
    CameraPose pose = source.DesiredPose();
    if (const CameraConfiner* confiner = source.confiner.Get()) {
        const ViewLens lens{camera.fieldOfView, camera.orthographic, camera.orthographicSize, aspect};
        pose.position = confiner->Confine(pose.position, pose.rotation, lens);
    }
    hasTarget_ = true;
    lastSource_ = &source;
    lastConfiner_ = confiner;
    targetKey_ = key;
    target_ = pose;
    return pose;
}

CameraPose CameraBrain::Approach(const CameraPose& target, float damping) {
    if (damping <= 0.0f) return target;
    const Vector3 from = transform().position();
    const Quaternion fromRotation = transform().rotation();
    const float dt = Time().deltaTime;
    ApproachKey key;
    // These inputs fill all 16 floats of ApproachKey, so another one needs a larger key.
    key.Add(from).Add(fromRotation).Add(target.position).Add(target.rotation).Add(damping).Add(dt);
    if (hasApproach_ && key == approachKey_) return approached_;
    // Exponential approach: the same gap closes in the same time whatever the frame rate.
    const float step = 1.0f - std::exp(-dt / damping);
    approached_ = CameraPose{Vector3::LerpUnclamped(from, target.position, step),
                             Quaternion::Slerp(fromRotation, target.rotation, step)};
    approachKey_ = key;
    hasApproach_ = true;
    return approached_;
}

}  // namespace engine
