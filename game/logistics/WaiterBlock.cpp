#include "game/logistics/WaiterBlock.h"

#include "game/economy/GameplayEvents.h"
#include "game/logistics/Transportable.h"

namespace Corvanith::GameName {

// The sellable flag doubles as the "already stamped" mark, so each item is stamped once
// however many frames it spends here.
void WaiterBlock::Process(float /*progress*/, Transportable& item) {
    if (item.CanBeSold()) return;
    item.SetSellable(true);
    if (engine::Animator* animator = _stamperAnimator.Get()) {
        animator->SetTrigger(StampTrigger);
        GameplayEvents::SendItemStampedEvent(&animator->transform());
    }
}

}  // namespace Corvanith::GameName
