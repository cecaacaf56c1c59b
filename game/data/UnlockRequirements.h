#pragma once
// The price record of an unlockable: its money price (0: free) and the unlockables that must
// all be unlocked before it may show and be bought.

#include <vector>

#include "engine/core/Handle.h"

namespace Corvanith::GameName {
class UnlockableBase;
}

namespace DataObjects {

struct UnlockRequirements {
    int money = 0;
    std::vector<engine::Handle<Corvanith::GameName::UnlockableBase>> requiredToUnlock;

    static void Describe(auto& type) {
        type.Field("money", &UnlockRequirements::money);
        type.Field("requiredToUnlock", &UnlockRequirements::requiredToUnlock);
    }
};

}  // namespace DataObjects
