#pragma once
// The bobbing stamper head next to a belt: it rises for one second and falls for one second,
// endlessly, by a height of its own drawn at start-up from [_minRange, _maxRange].

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace Corvanith::GameName {

class StampingMachine : public engine::Component {
public:
    engine::Vector3 positionDisplacement;
    engine::Vector3 positionOrigin;

    void Start() override;
    void Update() override;

    // The head's rise (0..1) after that many seconds: up for a second, down for a second.
    static float RiseAt(float secondsPassed);

    static void Describe(auto& type) {
        type.Field("_minRange", &StampingMachine::_minRange);
        type.Field("_maxRange", &StampingMachine::_maxRange);
    }

private:
    float _timePassed = 0.0f;
    float _minRange = 0.0f;
    float _maxRange = 0.0f;
};

}  // namespace Corvanith::GameName
