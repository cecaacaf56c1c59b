#pragma once
// The delivery figure beside a truck: every item that lands in the truck's bed counts as one
// delivery on the gameplay event hub (the tutorial's delivery step listens there).

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/logistics/TransportableStorage.h"

namespace Corvanith::GameName {

class DeliveryGuy : public engine::Component {
public:
    // Raises one delivered event for the item just added to the bed.
    void ItemDelivered(Transportable* item);

    TransportableStorage* TruckStorage() const { return _truckStorage.Get(); }

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(auto& type) { type.Field("_truckStorage", &DeliveryGuy::_truckStorage); }

private:
    // The bed; when the data leaves it unset, the storage on this object.
    engine::Handle<TransportableStorage> _truckStorage;
    engine::EventConnection _addedConnection;
};

}  // namespace Corvanith::GameName
