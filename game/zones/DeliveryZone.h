#pragma once
// A zone that turns received items into money on a money pile, at the catalogue value of each
// accepted item. Acceptance is gated by the watched offload area holding at least one item
// when one is set, else by the accepted-types list (empty: everything). A robot-served zone
// pays for every offer, accepted or not (the refusal still reaches the callback first). Every
// paid item is announced as sold on the gameplay hub.

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "game/data/ItemType.h"
#include "game/logistics/MoneyPile.h"
#include "game/zones/IItemReceiver.h"
#include "game/zones/OffloadArea.h"
#include "game/zones/ZoneBase.h"

namespace Corvanith::GameName {

class GameManager;
class ItemDatabase;

class DeliveryZone : public ZoneBase, public IItemReceiver {
public:
    engine::Event<>& OnItemReceive() override { return _onItemReceive; }
    IItemStorage* Storage() const override { return _storage; }
    void SetStorage(IItemStorage* storage) override { _storage = storage; }
    // Deliveries fill no storage of their own.
    void InitializeReceiver(IItemStorage* /*storage*/) override {}
    // Whether an item of that type would be accepted now: the gate when one is watched, else the
    // accepted-types list (true for an empty list).
    bool CanReceiveItem(DataObjects::ItemType type) override;
    bool ReceiveItem(DataObjects::ItemType type, std::function<void(bool)> callback) override;

    // The watched offload object as a counted storage; nullptr when unset or not a storage.
    IItemStorage* itemStorage() const;
    bool UseRobot() const { return _useRobot; }
    // Set by a robotic arm that serves this zone.
    void SetUseRobot(bool value) { _useRobot = value; }

    static void Describe(auto& type) {
        ZoneBase::Describe(type);
        type.Construct(&DeliveryZone::Construct);
        type.Field("offloadArea", &DeliveryZone::offloadArea);
        type.Field("acceptedItemTypes", &DeliveryZone::acceptedItemTypes);
        type.Field("_overrideItemStorage", &DeliveryZone::_overrideItemStorage);
        type.Field("_moneyPile", &DeliveryZone::_moneyPile);
        type.Field("_useRobot", &DeliveryZone::_useRobot);
    }

private:
    void Construct(GameManager* gameManager, ItemDatabase* itemDatabase);
    bool TypeAccepted(DataObjects::ItemType type) const;
    void Pay(DataObjects::ItemType type);

    engine::Event<> _onItemReceive;
    IItemStorage* _storage = nullptr;
    GameManager* _gameManager = nullptr;  // injected with the catalogue; payment goes to the pile
    ItemDatabase* _itemDatabase = nullptr;
    engine::Handle<engine::GameObject> offloadArea;
    std::vector<DataObjects::ItemType> acceptedItemTypes;
    engine::Handle<OffloadArea> _overrideItemStorage;  // kept for the scene; acceptance reads offloadArea
    engine::Handle<MoneyPile> _moneyPile;
    bool _useRobot = false;
};

}  // namespace Corvanith::GameName
