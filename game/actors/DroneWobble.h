#pragma once
// Rocks a drone's body about x and z on two rhythms (3 and 5 radians per second of game time,
// scaled by the frequency), up to the intensity in degrees either way. The y angle is left
// as set. Purely visual.

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Corvanith::GameName {

class DroneWobble : public engine::Component {
public:
    void Start() override;
    void Update() override;

    // The Euler angles, degrees, the body was last set to.
    const engine::Vector3& Rotation() const { return _rotation; }
    // The phase drawn at start-up, radians; the wobble does not use it.
    float Phase() const { return _start; }

    static void Describe(auto& type) {
        type.Field("_wobbleIntensity", &DroneWobble::_wobbleIntensity);
        type.Field("_wobbleFrequency", &DroneWobble::_wobbleFrequency);
        type.Field("_rotation", &DroneWobble::_rotation);
    }

private:
    float _wobbleIntensity = 5.0f;
    float _wobbleFrequency = 1.0f;
    engine::Vector3 _rotation{0, 0, 0};
    float _start = 0.0f;
};

}  // namespace Corvanith::GameName
