#include "game/logistics/Transportable.h"

#include "engine/render/Renderer.h"
#include "game/logistics/ConveyorSystem.h"
#include "game/logistics/TransportableStorage.h"

namespace Corvanith::GameName {

Transportable::~Transportable() {
    // A belt driving this item's pose learns it is gone before the transform goes.
    if (auto* belt = ConveyorSystem::DrivingBelt(transform())) belt->ItemDestroyed(*this);
    if (TransportableStorage* storage = _storedIn.Get()) storage->StoredItemDestroyed();
}

void Transportable::SetItem(const DataObjects::Item& item) {
    _itemData = &item;
    SetSellable(item.CanBeSold);
}

void Transportable::SetSellable(bool canBeSold) {
    _sellable = canBeSold;
    // A belt's waiting blocks stamp an item once; this may undo that.
    if (auto* belt = ConveyorSystem::DrivingBelt(transform())) belt->ItemLooksChanged(*this);
    if (_disableOnSellable) _disableOnSellable->gameObject().SetActive(!canBeSold);
    if (_enableOnSellable) _enableOnSellable->gameObject().SetActive(canBeSold);
}

void Transportable::UpdateSizes() {
    _size = GetSize();
    _height = GetHeight();
}

engine::Vector3 Transportable::GetSize() const {
    const engine::Renderer* renderer = engine::FindFirstActiveRenderer(gameObject());
    return renderer ? renderer->bounds().size() : engine::Vector3{1, 1, 1};
}

float Transportable::GetHeight() {
    if (_size.sqrMagnitude() == 0.0f) _size = GetSize();
    return _size.y;
}

}  // namespace Corvanith::GameName
