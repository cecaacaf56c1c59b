#pragma once
// The character's movement controller in this game: the engine controller with its animation
// step left empty, because PlayerAnimatorController drives the character's animation.

#include "engine/movement/CharacterController.h"

namespace Corvanith::GameName {

class MyCharacterController : public engine::CharacterController {
public:
    static void Describe(auto& type) { engine::CharacterController::Describe(type); }

protected:
    void UpdateAnimation() override {}
};

}  // namespace Corvanith::GameName
