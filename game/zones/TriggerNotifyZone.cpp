/*
 * Passes contacts of colliders tagged as the player on to a zone and drops them while no zone is
 * found.
 */
#include "game/zones/TriggerNotifyZone.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Corvanith::GameName {

ZoneBase* TriggerNotifyZone::FindZone() {
    // A zone set in the scene data wins; the parent search runs only while the handle is empty.
    if (!zone) zone = engine::Handle<ZoneBase>(gameObject().GetComponentInParent<ZoneBase>());
    return zone.Get();
}

void TriggerNotifyZone::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (ZoneBase* found = FindZone()) found->OnEnter(other);
}

void TriggerNotifyZone::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (ZoneBase* found = FindZone()) found->OnExit(other);
}

}  // namespace Corvanith::GameName
