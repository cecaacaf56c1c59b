/*
 * Both clip entry points end in ShowBox, which switches the box's whole game object and does
 * nothing without a box.
 */
#include "game/actors/RoboticArmBoxAnimator.h"

#include "engine/scene/GameObject.h"

namespace Corvanith::GameName {

void RoboticArmBoxAnimator::PickUp() { ShowBox(true); }

void RoboticArmBoxAnimator::PutDown() { ShowBox(false); }

void RoboticArmBoxAnimator::ShowBox(bool shown) {
    if (engine::Transform* box = _box.Get()) box->gameObject().SetActive(shown);
}

}  // namespace Corvanith::GameName
