#pragma once
// Turns a world label with the main camera: once at start-up, or every frame when asked.
// Its world rotation becomes the inverse of the camera's, reduced to the yaw alone by default.

#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace Corvanith::GameName {

class FaceTowardsCamera : public engine::Component {
public:
    void Start() override;
    void Update() override {
        if (_onUpdate) UpdateFacing();
    }
    void UpdateFacing();

    static void Describe(auto& type) {
        type.Field("_onlyYRotation", &FaceTowardsCamera::_onlyYRotation);
        type.Field("_onUpdate", &FaceTowardsCamera::_onUpdate);
    }

private:
    bool _onlyYRotation = true;
    bool _onUpdate = false;
    engine::Handle<engine::Camera> mainCam;
};

}  // namespace Corvanith::GameName
