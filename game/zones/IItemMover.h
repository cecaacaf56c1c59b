#pragma once
// A belt that moves items: takes them in by type and hands its output to a receiver.

#include "engine/core/Event.h"
#include "game/data/ItemMoverType.h"
#include "game/data/ItemType.h"
#include "game/zones/IItemExtractor.h"
#include "game/zones/IItemReceiver.h"

namespace Corvanith::GameName {

class IItemMover {
public:
    virtual ~IItemMover() = default;
    // Raised after every exit.
    virtual engine::Event<>& OnItemExit() = 0;
    virtual DataObjects::ItemMoverType GetItemMoverType() const = 0;
    virtual void SetItemMoverType(DataObjects::ItemMoverType type) = 0;
    // Time an item spends on the belt, seconds.
    virtual float Duration() const = 0;
    virtual void SetDuration(float seconds) = 0;
    // Belt speed in world units per second.
    virtual float Speed() const = 0;
    virtual void SetSpeed(float speed) = 0;
    virtual IItemExtractor* ExtractSource() const = 0;
    virtual void SetExtractSource(IItemExtractor* source) = 0;
    virtual IItemReceiver* TargetReceiver() const = 0;
    virtual void SetTargetReceiver(IItemReceiver* receiver) = 0;
    // Puts a new item of that type on the belt, honouring the belt's rules.
    virtual bool InsertItem(DataObjects::ItemType type) = 0;
    // Hands one output item to the receiver and raises OnItemExit.
    virtual void ItemExit() = 0;
    // Whether the belt is frozen.
    virtual bool IsStuck() = 0;
};

}  // namespace Corvanith::GameName
