#pragma once
// The bridge from counts to item objects: an item dropped here is put on a belt (the mover on
// `target`), which makes a real item object of it.
//
// Without a storage (the usual case: start-up clears it) CanReceiveItem answers for the belt:
// true while a mover is present and not frozen. The mover contract cannot be asked about a type
// without inserting one, so an offer of a type the belt does not take is still refused by
// ReceiveItem. With a storage given through InitializeReceiver, the storage's type decides.

#include <functional>

#include "engine/assets/InterfaceRef.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "game/zones/IItemMover.h"
#include "game/zones/IItemReceiver.h"
#include "game/zones/ZoneBase.h"

namespace Corvanith::GameName {

class ConveyorDropZone : public ZoneBase, public IItemReceiver {
public:
    engine::Event<>& OnItemReceive() override { return _onItemReceive; }
    IItemStorage* Storage() const override { return _storage; }
    void SetStorage(IItemStorage* storage) override { _storage = storage; }
    void InitializeReceiver(IItemStorage* storage) override { _storage = storage; }
    bool CanReceiveItem(DataObjects::ItemType type) override;
    // The callback hears only of success; a refusing belt leaves it uncalled.
    bool ReceiveItem(DataObjects::ItemType type, std::function<void(bool)> callback) override;

    // The belt items are put on.
    IItemMover* ItemMover() const { return itemMover.Get(); }

    void OnCreate() override;

    static void Describe(auto& type) {
        ZoneBase::Describe(type);
        type.Field("itemMover", &ConveyorDropZone::itemMover);
        type.Field("target", &ConveyorDropZone::target);
    }

private:
    engine::Event<> _onItemReceive;
    engine::InterfaceRef<IItemMover> itemMover;
    engine::Handle<engine::GameObject> target;
    IItemStorage* _storage = nullptr;
};

}  // namespace Corvanith::GameName
