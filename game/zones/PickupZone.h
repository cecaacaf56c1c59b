#pragma once
// A zone that gives items out of a counted storage: the one on `overrideStorage` when set,
// else the one on the zone's own object. The storage's RemoveItem alone decides.

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "game/zones/IItemExtractor.h"
#include "game/zones/ZoneBase.h"

namespace Corvanith::GameName {

class PickupZone : public ZoneBase, public IItemExtractor {
public:
    engine::Event<>& OnItemExtract() override { return _onItemExtract; }
    IItemStorage* Storage() const override { return _storage; }
    void SetStorage(IItemStorage* storage) override { _storage = storage; }
    // The storage's type; Box when the zone has no storage.
    DataObjects::ItemType AcceptedItemType() const override;
    void InitializeExtractor(IItemStorage* storage) override { _storage = storage; }
    bool CanExtractItem() override { return _storage && _storage->CurrentCapacity() > 0; }
    bool ExtractItem(std::function<void(bool)> callback) override;

    void OnCreate() override;

    static void Describe(auto& type) {
        ZoneBase::Describe(type);
        type.Field("overrideStorage", &PickupZone::overrideStorage);
    }

private:
    engine::Event<> _onItemExtract;
    engine::Handle<engine::GameObject> overrideStorage;
    IItemStorage* _storage = nullptr;
};

}  // namespace Corvanith::GameName
