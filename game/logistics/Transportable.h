#pragma once
// A movable item object (box, processed box, product): its catalogue record, whether it may be
// sold (with a look for each case), its measured size, and the sticker a belt reveals.

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/data/Item.h"

namespace Corvanith::GameName {

class TransportableStorage;

class Transportable : public engine::Component {
public:
    ~Transportable() override;

    // Label sub-object a waiting block on a belt shows. Optional.
    engine::Handle<engine::GameObject> Sticker;

    bool CanBeSold() const { return _sellable; }
    const DataObjects::Item* ItemData() const { return _itemData; }
    float Height() const { return _height; }
    const engine::Vector3& Size() const { return _size; }

    // Takes the catalogue record and its sellable flag.
    void SetItem(const DataObjects::Item& item);
    // Sets the flag and shows the matching look.
    void SetSellable(bool canBeSold);
    // Measures size and height (an authoring step; the game reads the stored values).
    void UpdateSizes();
    // The world bounds' size of the first active renderer, (1, 1, 1) without one.
    engine::Vector3 GetSize() const;
    // The stored height, measuring first when no size is stored.
    float GetHeight();

    void Start() override { SetSellable(_sellable); }

    static void Describe(auto& type) {
        type.Field("Sticker", &Transportable::Sticker);
        type.Field("_height", &Transportable::_height);
        type.Field("_size", &Transportable::_size);
        type.Field("_sellable", &Transportable::_sellable);
        type.Field("_disableOnSellable", &Transportable::_disableOnSellable);
        type.Field("_enableOnSellable", &Transportable::_enableOnSellable);
    }

private:
    friend class TransportableStorage;

    float _height = -1.0f;
    engine::Vector3 _size{0, 0, 0};
    const DataObjects::Item* _itemData = nullptr;  // catalogue records live as long as the catalogue
    bool _sellable = false;
    engine::Handle<engine::Transform> _disableOnSellable;
    engine::Handle<engine::Transform> _enableOnSellable;
    // The stack storing this item, told when the item is destroyed so that its count needs no scan.
    engine::Handle<TransportableStorage> _storedIn;
};

// An empty marker component of item objects.
class ItemBase : public engine::Component {};

}  // namespace Corvanith::GameName
