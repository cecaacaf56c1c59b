#pragma once
// The tutorial's pointer: bobs along its parent's vertical axis between where it starts and a
// point up to 2 units above or below, one full cycle every 2 seconds. Each arrow draws its own
// offset, so arrows side by side do not move in step.

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Corvanith::GameName {

class Arrow : public engine::Component {
public:
    // The largest offset either way, in the parent's units.
    static constexpr float MaxDisplacement = 2.0f;

    void Start() override;
    void Update() override;

    const engine::Vector3& Displacement() const { return positionDisplacement; }
    const engine::Vector3& Origin() const { return positionOrigin; }

    static void Describe(auto& /*type*/) {}

private:
    engine::Vector3 positionDisplacement{0, 0, 0};
    engine::Vector3 positionOrigin{0, 0, 0};
    float _timePassed = 0.0f;
};

}  // namespace Corvanith::GameName
