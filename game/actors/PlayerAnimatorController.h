#pragma once
// Drives the character's animator: idle or running (with the speed as the run blend) from the
// movement controller's velocity, and the carrying layer fully on or off from whichever of the
// two carrying mechanisms (the player's count, the carried stack) reported last.

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/movement/CharacterController.h"
#include "engine/scene/Component.h"
#include "game/actors/Player.h"
#include "game/logistics/TransportableStorage.h"

namespace Corvanith::GameName {

class PlayerAnimatorController : public engine::Component {
public:
    static constexpr const char* VALUE = "Value";
    static constexpr const char* LAYER = "Mask";
    static constexpr const char* RunSpeed = "RunSpeed";

    enum class AnimState { IDLE = 0, MOVE = 1, CARRY = 2, DEFAULT = 3 };

    // The carrying layer: off for a count of 0 or less, on otherwise.
    void CheckCapacity(int count);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Describe(auto& type) {
        type.Field("player", &PlayerAnimatorController::player);
        type.Field("characterMovement", &PlayerAnimatorController::characterMovement);
        type.Field("_playerStorage", &PlayerAnimatorController::_playerStorage);
    }

    engine::Handle<Player> player;
    engine::Handle<engine::CharacterController> characterMovement;

private:
    void PlayAnimationClip(AnimState state);
    void SetLayerWeight(float weight);

    engine::Handle<TransportableStorage> _playerStorage;
    engine::Handle<engine::Animator> animator;
    engine::EventConnection _countConnection;
    engine::EventConnection _stackConnection;
};

}  // namespace Corvanith::GameName
