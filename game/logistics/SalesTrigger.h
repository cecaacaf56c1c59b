#pragma once
// Sits beside a drop point's transfer trigger and turns every sellable item that lands there
// into money on a money pile. The items stay where they landed, unless that is out of sight (a
// storage whose items go under an inactive object): a sold item nobody can see is retired, so
// a long game does not keep every item it ever sold.

#include <span>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/logistics/MoneyPile.h"
#include "game/logistics/TransferTrigger.h"
#include "game/logistics/Transportable.h"

namespace Corvanith::GameName {

class GameManager;

class SalesTrigger : public engine::Component {
public:
    // Logs the sale and sells the one item.
    void ItemTransferred(Transportable* item);
    // Adds the catalogue value of every sellable item to the pile and announces each sale on the
    // gameplay hub; the rest are skipped.
    void Sell(std::span<Transportable* const> items);

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(auto& type) {
        type.Construct(&SalesTrigger::Construct);
        type.Field("_transferTrigger", &SalesTrigger::_transferTrigger);
        type.Field("_moneyPile", &SalesTrigger::_moneyPile);
    }

private:
    void Construct(GameManager* gameManager) { _gameManager = gameManager; }
    void RetireIfHidden(Transportable* item);

    engine::Handle<TransferTrigger> _transferTrigger;
    engine::Handle<MoneyPile> _moneyPile;
    GameManager* _gameManager = nullptr;  // injected with the others; a sale does not touch it
    engine::EventConnection _transferConnection;
};

}  // namespace Corvanith::GameName
