#pragma once
// A tutorial step done when an item leaves the player's carried load.

#include "game/economy/GameplayEvents.h"
#include "game/tutorial/EventDrivenFTUE.h"

namespace Corvanith::GameName {

class OffloadAreaFTUE : public EventDrivenFTUE {
public:
    static void Describe(auto& type) { FTUEBaseItem::Describe(type); }

protected:
    engine::Event<>& Trigger() const override { return GameplayEvents::ItemDroppedEvent; }
};

}  // namespace Corvanith::GameName
