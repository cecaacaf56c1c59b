#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// The enabled virtual cameras on active objects. Handles, so a camera that vanished without
// its OnDisable (it cannot, but a stale entry must never be dereferenced) reads as missing.
std::vector<Handle<VirtualCamera>>& LiveCameras() {
    static std::vector<Handle<VirtualCamera>> live;
    return live;
}

unsigned long long nextEnabledOrder = 0;

}  // namespace

CameraPose VirtualCamera::DesiredPose() const {
    CameraPose pose{transform().position(), transform().rotation()};
    if (const Transform* target = follow.Get()) pose.position = target->position() + followOffset;
    if (const Transform* target = lookAt.Get()) {
        const Vector3 direction = target->position() - pose.position;
        if (direction.sqrMagnitude() > 1e-10f) pose.rotation = Quaternion::LookRotation(direction);
    }
    return pose;
}

VirtualCamera* VirtualCamera::Active() {
    VirtualCamera* best = nullptr;
    for (const Handle<VirtualCamera>& handle : LiveCameras()) {
        VirtualCamera* camera = handle.Get();
        if (!camera) continue;
        if (!best || camera->priority > best->priority ||
            (camera->priority == best->priority && camera->enabledOrder_ > best->enabledOrder_))
            best = camera;
    }
    return best;
}

void VirtualCamera::OnEnable() {
    enabledOrder_ = ++nextEnabledOrder;
    LiveCameras().push_back(Handle<VirtualCamera>(this));
}

void VirtualCamera::OnDisable() {
    auto& live = LiveCameras();
    const Handle<VirtualCamera> self(this);
    live.erase(std::remove_if(live.begin(), live.end(), [&](const auto& h) { return h == self || !h; }), live.end());
}

}  // namespace engine
