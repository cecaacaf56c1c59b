/*
 * Finds a belt at creation and passes dropped items to it, reporting success through the callback
 * first and then the event.
 */
#include "game/zones/ConveyorDropZone.h"

namespace Corvanith::GameName {

void ConveyorDropZone::OnCreate() {
    if (const engine::GameObject* holder = target.Get()) {
        // A set target overrides the configured mover: the field is emptied first, so a target
        // without a mover leaves none.
        itemMover = {};
        for (const auto& component : holder->Components())
            if (dynamic_cast<IItemMover*>(component.get())) {
                // The first matching component wins.
                itemMover = engine::InterfaceRef<IItemMover>(component.get());
                break;
            }
    }
    _storage = nullptr;
}

bool ConveyorDropZone::CanReceiveItem(DataObjects::ItemType type) {
    if (_storage) return type == _storage->GetItemType();
    IItemMover* mover = itemMover.Get();
    return mover && !mover->IsStuck();
}

bool ConveyorDropZone::ReceiveItem(DataObjects::ItemType type, std::function<void(bool)> callback) {
    IItemMover* mover = itemMover.Get();
    // A refusal raises no event.
    if (!mover || !mover->InsertItem(type)) return false;
    if (callback) callback(true);
    _onItemReceive.Raise();
    return true;
}

}  // namespace Corvanith::GameName
