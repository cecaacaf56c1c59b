#pragma once
// A counted storage that fills itself: one item every productionInterval seconds until it holds
// `capacity`. While full the timer is held, so after an item is taken the next one takes a full
// interval. With _manualGeneration set it only changes through AddItem and RemoveItem.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/data/ItemType.h"
#include "game/zones/CountedStorage.h"

namespace Corvanith::GameName {

class GameManager;

class GeneratorBase : public engine::Component, public CountedStorage {
public:
    engine::Event<StorageChangeType>& OnStorageChanged() override { return _onStorageChanged; }
    bool AddItem() override;
    bool RemoveItem() override;
    // Judged against the configured type, not the current one.
    bool IsValidItem(DataObjects::ItemType type) const override { return type == defaultItemType; }
    void ChangeItemType(DataObjects::ItemType type) override;

    // Whether there is room for one more item.
    bool CanProduce() const { return !_stock.IsFull(); }
    float ProductionInterval() const { return productionInterval; }
    DataObjects::ItemType DefaultItemType() const { return defaultItemType; }
    // Seconds left until the next item.
    float ProductionTimer() const { return _productionTimer; }

    void OnCreate() override;
    void Update() override;

    static void Describe(auto& type) {
        type.Construct(&GeneratorBase::Construct);
        type.Field("_manualGeneration", &GeneratorBase::_manualGeneration);
        type.Field("capacity", &GeneratorBase::capacity);
        type.Field("productionInterval", &GeneratorBase::productionInterval);
        type.Field("_productionTimer", &GeneratorBase::_productionTimer);
        type.Field("defaultItemType", &GeneratorBase::defaultItemType);
    }

private:
    void Construct(GameManager* gameManager) { _gameManager = gameManager; }

    engine::Event<StorageChangeType> _onStorageChanged;
    bool _manualGeneration = false;
    int capacity = 3;
    float productionInterval = 2.0f;
    float _productionTimer = 2.0f;
    DataObjects::ItemType defaultItemType = DataObjects::ItemType::Box;
    GameManager* _gameManager = nullptr;  // injected like the other stations; production does not need it
};

}  // namespace Corvanith::GameName
