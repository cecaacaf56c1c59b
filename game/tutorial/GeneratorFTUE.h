#pragma once
// A tutorial step done when an item joins the player's carried load.

#include "game/economy/GameplayEvents.h"
#include "game/tutorial/EventDrivenFTUE.h"

namespace Corvanith::GameName {

class GeneratorFTUE : public EventDrivenFTUE {
public:
    static void Describe(auto& type) { FTUEBaseItem::Describe(type); }

protected:
    engine::Event<>& Trigger() const override { return GameplayEvents::ItemCollectedEvent; }
};

}  // namespace Corvanith::GameName
