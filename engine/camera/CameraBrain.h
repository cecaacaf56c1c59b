#pragma once
// Drives the Camera on its own object from the active virtual camera, each LateUpdate (after
// the updates, sequences and tweens that move targets and change lenses): the lens values
// (field of view, orthographic size) are copied at once; the pose is the virtual camera's
// desired pose, confined by its confiner, approached with its damping. The first drive after
// the brain starts snaps to the pose; after that a change of active camera glides over as
// the new camera's damping allows. With no active virtual camera the camera is left where it is.

#include "engine/camera/FloatKey.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;
class CameraConfiner;

class CameraBrain : public Component {
public:
    // Width / height of the screen the view is confined for: level data, not the window's
    // shape, so the headless and the windowed runs of one script put the camera in one place.
    float aspect = 16.0f / 9.0f;

    // The virtual camera driving the view in the last LateUpdate, or nullptr.
    VirtualCamera* DrivenBy() const { return drivenBy_.Get(); }

    void LateUpdate() override;

    static void Describe(auto& type) { type.Field("aspect", &CameraBrain::aspect); }

private:
    // The confined pose `source` asks of `camera` now.
    CameraPose Target(const VirtualCamera& source, const Camera& camera);
    // The pose one damped step from the camera's current pose towards `target`.
    CameraPose Approach(const CameraPose& target, float damping);

    // Everything Target reads, and everything Approach reads: while the player stands still
    // the camera asks the same question every frame and gets the answer it got last time.
    using TargetKey = FloatKey<40>;
    using ApproachKey = FloatKey<16>;
    TargetKey TargetInputs(const VirtualCamera& source, const Camera& camera) const;

    Handle<VirtualCamera> drivenBy_;
    Handle<Camera> camera_;
    bool placed_ = false;
    // The last answers and what they were worked out from (`lastSource_` and `lastConfiner_`
    // by address: a camera or confiner made where an old one was has the same inputs anyway).
    const VirtualCamera* lastSource_ = nullptr;
    const CameraConfiner* lastConfiner_ = nullptr;
    bool hasTarget_ = false;
    TargetKey targetKey_;
    CameraPose target_;
    bool hasApproach_ = false;
    ApproachKey approachKey_;
    CameraPose approached_;
};

}  // namespace engine
