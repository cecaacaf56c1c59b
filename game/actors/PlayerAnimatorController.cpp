/*
 * Each frame the controller's velocity becomes the animator's state integer and run speed. Between
 * enable and disable, count reports from the player and the carried stack set the carrying layer's
 * weight to 0 or 1.
 */
#include "game/actors/PlayerAnimatorController.h"

namespace Corvanith::GameName {

namespace {
// The engine's "approximately zero" for vectors: a speed below 0.00001.
constexpr float kStillSqrSpeed = 9.9999994e-11f;
}  // namespace

void PlayerAnimatorController::Start() {
    animator = engine::Handle<engine::Animator>(GetComponent<engine::Animator>());
}

void PlayerAnimatorController::OnEnable() {
    // Both sources share one handler, and their counts are not added up: a player count of 3 sets
    // the weight to 1, and a stack then reporting 0 sets it back to 0.
    if (player) _countConnection = player->OnCurrentValueChanged.Connect([this](int count) { CheckCapacity(count); });
    if (_playerStorage)
        _stackConnection = _playerStorage->OnCountChanged.Connect([this](int count) { CheckCapacity(count); });
}

void PlayerAnimatorController::OnDisable() {
    _countConnection.Disconnect();
    _stackConnection.Disconnect();
}

void PlayerAnimatorController::Update() {
    if (!characterMovement) return;
    const engine::Vector3 v = characterMovement->velocity();
    // Comparing squares avoids a square root. RunSpeed is not written while still, so it keeps its
    // last moving value.
    if (v.sqrMagnitude() < kStillSqrSpeed) {
        PlayAnimationClip(AnimState::IDLE);
        return;
    }
    PlayAnimationClip(AnimState::MOVE);
    if (animator) animator->SetFloat(RunSpeed, v.magnitude());
}

void PlayerAnimatorController::CheckCapacity(int count) { SetLayerWeight(count <= 0 ? 0.0f : 1.0f); }

void PlayerAnimatorController::PlayAnimationClip(AnimState state) {
    if (animator) animator->SetInteger(VALUE, static_cast<int>(state));
}

void PlayerAnimatorController::SetLayerWeight(float weight) {
    // Looked up by name each time: the animator may be set up after this component starts.
    if (!animator) animator = engine::Handle<engine::Animator>(GetComponent<engine::Animator>());
    if (animator) animator->SetLayerWeight(animator->GetLayerIndex(LAYER), weight);
}

}  // namespace Corvanith::GameName
