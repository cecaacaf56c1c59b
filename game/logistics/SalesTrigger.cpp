#include "game/logistics/SalesTrigger.h"

#include "engine/log/Log.h"
#include "game/economy/GameplayEvents.h"

namespace Corvanith::GameName {

void SalesTrigger::OnEnable() {
    if (_transferTrigger)
        _transferConnection =
            _transferTrigger->OnItemTransferred.Connect([this](Transportable* item) { ItemTransferred(item); });
}

void SalesTrigger::OnDisable() { _transferConnection.Disconnect(); }

void SalesTrigger::ItemTransferred(Transportable* item) {
    if (!item) return;
    engine::Log::Info("Selling item " + item->Name(), Name());
    Transportable* const items[] = {item};
    Sell(items);
}

void SalesTrigger::Sell(std::span<Transportable* const> items) {
    for (Transportable* item : items) {
        if (!item || !item->CanBeSold()) continue;
        if (!item->ItemData()) {
            // Items made from the catalogue always carry their record; a hand-placed one may not.
            engine::Log::Warning("Item " + item->Name() + " is sellable but has no catalogue record", Name());
            continue;
        }
        if (_moneyPile) _moneyPile->AddMoney(item->ItemData()->Value);
        GameplayEvents::SendItemSoldEvent(item->ItemData()->Value);
        RetireIfHidden(item);
    }
}

// A counter that keeps its sold goods out of sight would otherwise gather every item ever sold.
void SalesTrigger::RetireIfHidden(Transportable* item) {
    TransportableStorage* counter = _transferTrigger ? _transferTrigger->To() : nullptr;
    if (!counter || counter->MovementRoot().gameObject().activeInHierarchy()) return;
    counter->Retire(item);
}

}  // namespace Corvanith::GameName
