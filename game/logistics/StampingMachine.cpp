/*
 * Start must run first: Update offsets the head from the origin recorded there, so rounding errors
 * never add up.
 */
#include "game/logistics/StampingMachine.h"

#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

namespace Corvanith::GameName {

void StampingMachine::Start() {
    positionDisplacement = engine::Vector3{0.0f, engine::GameRandom().Range(_minRange, _maxRange), 0.0f};
    positionOrigin = transform().localPosition();
}

// Folds time into a 2-second cycle: 3.25 s gives r = 1.25 and a rise of 1 - 0.25 = 0.75.
float StampingMachine::RiseAt(float secondsPassed) {
    const float r = secondsPassed - 2.0f * std::floor(secondsPassed / 2.0f);
    return engine::Mathf::Clamp01(1.0f - std::fabs(r - 1.0f));
}

void StampingMachine::Update() {
    _timePassed += engine::Time().deltaTime;
    transform().SetLocalPosition(positionOrigin + positionDisplacement * RiseAt(_timePassed));
}

}  // namespace Corvanith::GameName
