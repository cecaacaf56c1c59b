/*
 * Copies the target's position in Update; without a target the object stays put.
 */
#include "game/camera/PlayerFollower.h"

namespace Corvanith::GameName {

void PlayerFollower::Update() {
    if (const engine::Transform* target = _target.Get()) transform().SetPosition(target->position());
}

}  // namespace Corvanith::GameName
