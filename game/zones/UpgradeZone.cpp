/*
 * Turns each contact by a collider tagged as the player into one upgrade event, then logs it.
 */
#include "game/zones/UpgradeZone.h"

#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "game/economy/GameplayEvents.h"

namespace Corvanith::GameName {

void UpgradeZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    GameplayEvents::SendUpgradeEvent();
    engine::Log::Info("Sending Event", Name());
}

}  // namespace Corvanith::GameName
