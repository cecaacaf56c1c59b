/*
 * Combines the state with the load reported by the derived helper; while waiting for pickup,
 * IsFull decides between loading and departing.
 */
#include "game/actors/HelperBase.h"

namespace Corvanith::GameName {

bool HelperBase::ReadyToLoad() const { return _state == State::WaitingPickup && !IsFull(); }

bool HelperBase::ReadyToDepart() const { return _state == State::WaitingPickup && IsFull(); }

bool HelperBase::ReadyToReturn() const { return _state == State::WaitingDelivery && GetCount() == 0; }

}  // namespace Corvanith::GameName
