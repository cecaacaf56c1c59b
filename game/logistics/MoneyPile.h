#pragma once
// Money earned by sales and deliveries, lying next to the sales point as a heap of bills (one
// bill per fixed amount) until the player walks onto it: then every bill flies to the player
// for one second and the whole amount goes to the game manager.

#include "engine/assets/Template.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2Int.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/scene/Component.h"
#include "engine/scene/Grid.h"
#include "engine/scene/Transform.h"

namespace engine {
class Collider;
}

namespace Corvanith::GameName {

class GameManager;

class MoneyPile : public engine::Component {
public:
    // Grid cell size as a multiple of one bill's size.
    static constexpr float Spacing = 1.15f;
    // Bills are turned about the vertical axis by up to this many degrees either way.
    static constexpr float RandomRotationRange = 4.0f;
    // The most bills shown: each is a scene object, and a pile's amount comes from a file or
    // from hours of sales. The amount itself is never cut.
    static constexpr int kMaxBills = 10000;

    // Raised after every addition, with the amount added.
    engine::Event<int> OnMoneyAdded;
    // Raised when a collection ends, just before its amount is credited, with the amount and the
    // collector (null when it was destroyed during the flight); not for an empty pile.
    engine::Event<int, engine::Transform*> OnCollected;

    // Money lying on the pile.
    int MoneyCount() const { return _moneyCount; }
    bool IsCollecting() const { return _grabbingMoney; }
    // The cell of the last computed bill position.
    const engine::Vector3Int& LastCell() const { return vPos; }

    // Adds to the pile and refreshes the bills.
    void AddMoney(int amount);
    // Makes the bill objects match the amount.
    void UpdateGraphics();
    // The local position of bill `index`: the corner of its grid cell.
    engine::Vector3 GetPositionFor(int index);
    // Developer action: puts 100 on the pile.
    void AddDebugMoney() { AddMoney(100); }

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(auto& type) {
        type.Construct(&MoneyPile::Construct);
        type.Field("_moneyCount", &MoneyPile::_moneyCount);
        type.Field("_moneyPerTemplate", &MoneyPile::_moneyPerTemplate);
        type.Field("_moneyTemplate", &MoneyPile::_moneyTemplate);
        type.Field("_pileWidth", &MoneyPile::_pileWidth);
        type.Field("_grid", &MoneyPile::_grid);
        type.Field("_collectRange", &MoneyPile::_collectRange);
        type.Field("_collectSpins", &MoneyPile::_collectSpins);
    }

private:
    void Construct(GameManager* gameManager) { _gameManager = gameManager; }
    void AdjustCellSize();
    // The collection: one second of flying bills, then the credit.
    engine::Co GrabMoney(engine::Handle<engine::Transform> collector);

    int _moneyCount = 0;
    int _moneyPerTemplate = 20;
    engine::TemplateRef _moneyTemplate;
    engine::Vector2Int _pileWidth{3, 6};
    engine::Handle<engine::Grid> _grid;
    float _collectRange = 4.0f;
    float _collectSpins = 2.0f;
    GameManager* _gameManager = nullptr;
    engine::Vector3Int vPos{0, 0, 0};
    bool _grabbingMoney = false;
};

}  // namespace Corvanith::GameName
