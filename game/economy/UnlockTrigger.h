#pragma once
// Buys an unlockable when anything enters the trigger volume.

#include <string>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "game/economy/UnlockableBase.h"

namespace Corvanith::GameName {

class UnlockTrigger : public engine::Component {
public:
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    static void Describe(auto& type) {
        type.Field("unlockableId", &UnlockTrigger::unlockableId);
        type.Field("waitTime", &UnlockTrigger::waitTime);
        type.Field("_unlockable", &UnlockTrigger::_unlockable);
    }

    std::string unlockableId;  // not read: the unlockable carries its own id
    float waitTime = 2.5f;     // not read
    engine::Handle<UnlockableBase> _unlockable;
};

// Buys the unlockable of the nearest UnlockTrigger when the player enters the volume.
class TriggerNotifyUnlockable : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override;
    static void Describe(auto& type) { type.Field("unlockable", &TriggerNotifyUnlockable::unlockable); }
    engine::Handle<UnlockTrigger> unlockable;
};

}  // namespace Corvanith::GameName
