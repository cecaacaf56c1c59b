#pragma once
// A station that takes items (by type), into a counted storage where it has one.

#include <functional>

#include "engine/core/Event.h"
#include "game/data/ItemType.h"
#include "game/zones/IItemStorage.h"

namespace Corvanith::GameName {

class IItemReceiver {
public:
    virtual ~IItemReceiver() = default;
    // Raised after a successful reception.
    virtual engine::Event<>& OnItemReceive() = 0;
    virtual IItemStorage* Storage() const = 0;
    virtual void SetStorage(IItemStorage* storage) = 0;
    // Replaces Storage.
    virtual void InitializeReceiver(IItemStorage* storage) = 0;
    // Whether one item of the type would be taken now.
    virtual bool CanReceiveItem(DataObjects::ItemType type) = 0;
    // Takes one item of the type; the callback may be empty (a belt passes none).
    virtual bool ReceiveItem(DataObjects::ItemType type, std::function<void(bool)> callback) = 0;
};

}  // namespace Corvanith::GameName
