#pragma once
// A station that gives items (by type) out of a counted storage.

#include <functional>

#include "engine/core/Event.h"
#include "game/data/ItemType.h"
#include "game/zones/IItemStorage.h"

namespace Corvanith::GameName {

class IItemExtractor {
public:
    virtual ~IItemExtractor() = default;
    // Raised after a successful extraction.
    virtual engine::Event<>& OnItemExtract() = 0;
    virtual IItemStorage* Storage() const = 0;
    virtual void SetStorage(IItemStorage* storage) = 0;
    // The type it gives.
    virtual DataObjects::ItemType AcceptedItemType() const = 0;
    // Replaces Storage.
    virtual void InitializeExtractor(IItemStorage* storage) = 0;
    // Whether an item can be given now.
    virtual bool CanExtractItem() = 0;
    // Gives one item; the callback (if any) receives the same result.
    virtual bool ExtractItem(std::function<void(bool)> callback) = 0;
};

}  // namespace Corvanith::GameName
