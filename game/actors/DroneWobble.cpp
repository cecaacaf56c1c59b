/*
 * Computes the tilt afresh from game time and writes it as a world rotation, so a parent's tilt is
 * not added.
 */
#include "game/actors/DroneWobble.h"

#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

namespace Corvanith::GameName {

void DroneWobble::Start() { _start = engine::GameRandom().Range(0.0f, 2.0f * engine::Mathf::PI); }

void DroneWobble::Update() {
    const float t = engine::Time().time;
    _rotation.x = _wobbleIntensity * std::sin(t * 3.0f * _wobbleFrequency);
    // At time 0 the cosine is 1: z starts at the full 5 degrees by default, x at 0.
    _rotation.z = _wobbleIntensity * std::cos(t * 5.0f * _wobbleFrequency);
    transform().SetRotation(engine::Quaternion::Euler(_rotation));
}

}  // namespace Corvanith::GameName
