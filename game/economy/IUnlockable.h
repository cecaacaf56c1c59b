#pragma once
// What can be bought open: unlock it, set its state, ask whether it can be bought now.

#include "game/data/UnlockableState.h"

namespace Corvanith::GameName {

class IUnlockable {
public:
    virtual ~IUnlockable() = default;
    virtual void Unlock() = 0;
    virtual void SetUnlockState(DataObjects::UnlockableState state) = 0;
    virtual bool CanUnlock() = 0;
};

}  // namespace Corvanith::GameName
