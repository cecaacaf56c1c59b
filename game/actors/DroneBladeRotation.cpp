#include "game/actors/DroneBladeRotation.h"

#include "engine/loop/Engine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Corvanith::GameName {

void DroneBladeRotation::Start() { Turn(engine::GameRandom().Range(0.0f, 360.0f)); }

void DroneBladeRotation::Update() { Turn(engine::Time().deltaTime * RotationsPerSecond * 360.0f); }

void DroneBladeRotation::Turn(float degrees) {
    // Right-multiplying turns about the rotor's own axis, whatever its parent's tilt.
    transform().SetLocalRotation(
        transform().localRotation() * engine::Quaternion::AngleAxis(degrees, engine::Vector3::up()));
}

}  // namespace Corvanith::GameName
