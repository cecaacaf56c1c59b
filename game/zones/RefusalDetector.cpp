#include "game/zones/RefusalDetector.h"

#include "engine/core/CachedCast.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/economy/GameplayEvents.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/TransferTrigger.h"
#include "game/zones/ConveyorDropZone.h"
#include "game/zones/IItemReceiver.h"
#include "game/zones/StorageLookup.h"
#include "game/zones/ZoneBase.h"

namespace Corvanith::GameName {

using DataObjects::ZoneType;

void RefusalDetector::OnCreate() {
    _stack = engine::Handle<TransportableStorage>(GetComponent<TransportableStorage>());
    _count = FindItemStorage(gameObject());
}

bool RefusalDetector::Refuses(const engine::Collider& pad) const {
    const TransportableStorage* stack = _stack.Get();
    const bool carriesStack = stack && stack->Count() > 0;
    const bool carriesCount = _count && _count->CurrentCapacity() > 0;
    if (!carriesStack && !carriesCount) return false;
    // A drop point moves stacked items only.
    if (const auto* trigger = pad.gameObject().GetComponent<TransferTrigger>(); trigger && trigger->To())
        return !(carriesStack && trigger->TakesFrom(*stack));
    // A drop zone takes counted items, on the zone's own answer (the one the player's drops get).
    if (!pad.CompareTag("Zone")) return false;
    ZoneBase* zone = pad.gameObject().GetComponentInParent<ZoneBase>();
    if (!zone || (zone->zoneType != ZoneType::Drop && zone->zoneType != ZoneType::Auto)) return false;
    auto* receiver = engine::CachedCast<IItemReceiver>(zone);
    if (!receiver) return false;
    return !(carriesCount && receiver->CanReceiveItem(_count->GetItemType()) && BeltTakes(*zone));
}

// A belt's drop zone answers for the belt's state, not for the type (its mover cannot be asked
// without inserting one), so a belt that takes another type is asked here.
bool RefusalDetector::BeltTakes(ZoneBase& zone) const {
    auto* drop = engine::CachedCast<ConveyorDropZone>(&zone);
    auto* belt = drop ? dynamic_cast<ConveyorSystem*>(drop->ItemMover()) : nullptr;
    return !belt || belt->InputItemType() == _count->GetItemType();
}

void RefusalDetector::OnTriggerEnter(engine::Collider& other) {
    if (Refuses(other)) GameplayEvents::SendRefusedEvent(&other.transform());
}

}  // namespace Corvanith::GameName
