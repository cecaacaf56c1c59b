#include "game/actors/DeliveryGuy.h"

#include "engine/log/Log.h"
#include "game/economy/GameplayEvents.h"

namespace Corvanith::GameName {

void DeliveryGuy::OnCreate() {
    if (_truckStorage.IsUnset())
        _truckStorage = engine::Handle<TransportableStorage>(GetComponent<TransportableStorage>());
    if (!_truckStorage) engine::Log::Error("DeliveryGuy needs a TransportableStorage to watch", Name());
}

// One connection per enabled period: enabling again must not count each item twice.
void DeliveryGuy::OnEnable() {
    if (_truckStorage)
        _addedConnection = _truckStorage->OnItemAdded.Connect([this](Transportable* item) { ItemDelivered(item); });
}

void DeliveryGuy::OnDisable() { _addedConnection.Disconnect(); }

void DeliveryGuy::ItemDelivered(Transportable* /*item*/) { GameplayEvents::SendDeliveredEvent(); }

}  // namespace Corvanith::GameName
