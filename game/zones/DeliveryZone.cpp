#include "game/zones/DeliveryZone.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "game/data/InvalidOperationError.h"
#include "game/data/ItemDatabase.h"
#include "game/economy/GameplayEvents.h"
#include "game/zones/StorageLookup.h"

namespace Corvanith::GameName {

void DeliveryZone::Construct(GameManager* gameManager, ItemDatabase* itemDatabase) {
    _gameManager = gameManager;
    _itemDatabase = itemDatabase;
}

IItemStorage* DeliveryZone::itemStorage() const {
    const engine::GameObject* holder = offloadArea.Get();
    return holder ? FindItemStorage(*holder) : nullptr;
}

bool DeliveryZone::TypeAccepted(DataObjects::ItemType type) const {
    return acceptedItemTypes.empty() ||
           std::find(acceptedItemTypes.begin(), acceptedItemTypes.end(), type) != acceptedItemTypes.end();
}

// The answer a belt freezes on, so it must be the one ReceiveItem acts on: a belt told yes by
// the type list alone would hand a gated zone items it then refuses, and they would be lost.
bool DeliveryZone::CanReceiveItem(DataObjects::ItemType type) {
    // A watched offload area overrides the type list: it only has to hold something.
    if (const IItemStorage* gate = itemStorage()) return gate->CurrentCapacity() > 0;
    return TypeAccepted(type);
}

bool DeliveryZone::ReceiveItem(DataObjects::ItemType type, std::function<void(bool)> callback) {
    if (CanReceiveItem(type)) {
        _onItemReceive.Raise();
        GameplayEvents::SendDeliveredEvent();
    } else {
        if (callback) callback(false);
        if (!_useRobot) return false;
    }
    Pay(type);
    if (callback) callback(true);
    return true;
}

void DeliveryZone::Pay(DataObjects::ItemType type) {
    if (!_itemDatabase) {
        engine::Log::Error("No item catalogue: delivery not paid", Name());
        return;
    }
    int value = 0;
    try {
        value = _itemDatabase->GetItem(type).Value;
    } catch (const InvalidOperationError&) {
        // A catalogue without the type is a data fault; the delivery stands, unpaid.
        engine::Log::Error("No catalogue record for " + std::string(DataObjects::Name(type)) + ": delivery not paid",
                           Name());
        return;
    }
    if (_moneyPile) _moneyPile->AddMoney(value);
    GameplayEvents::SendItemSoldEvent(value);
}

}  // namespace Corvanith::GameName
