#pragma once
// Spins a drone's rotor about its own up axis at a fixed rate, starting from a random angle so
// that rotors side by side do not turn in step. Purely visual.

#include "engine/scene/Component.h"

namespace Corvanith::GameName {

class DroneBladeRotation : public engine::Component {
public:
    static constexpr float RotationsPerSecond = 4.0f;

    void Start() override;
    void Update() override;

    static void Describe(auto& /*type*/) {}

private:
    // Turns the rotor about its local up axis.
    void Turn(float degrees);
};

}  // namespace Corvanith::GameName
