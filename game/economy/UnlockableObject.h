#pragma once
// An unlockable with a look: the unlocked object shows only while unlocked, the locked object
// and the price tag only while locked.

#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/TextLabel.h"
#include "game/economy/UnlockableBase.h"

namespace Corvanith::GameName {

class UnlockableObject : public UnlockableBase {
public:
    void SetUnlockState(DataObjects::UnlockableState state) override;

    static void Describe(auto& type) {
        UnlockableBase::Describe(type);
        type.Field("unlockedObject", &UnlockableObject::unlockedObject);
        type.Field("lockedObject", &UnlockableObject::lockedObject);
        type.Field("_priceTag", &UnlockableObject::_priceTag);
    }

    engine::Handle<engine::GameObject> unlockedObject;
    engine::Handle<engine::GameObject> lockedObject;
    engine::Handle<engine::TextLabel> _priceTag;
};

}  // namespace Corvanith::GameName
