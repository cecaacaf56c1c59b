#pragma once
// An area, machine or object that starts hidden or locked and is bought open. It stays hidden
// until all its prerequisites are unlocked, then shows itself locked with its price.

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/data/UnlockRequirements.h"
#include "game/data/UnlockableState.h"
#include "game/economy/IUnlockable.h"

namespace Corvanith::GameName {

class GameManager;
class LevelManager;

class UnlockableBase : public engine::Component, public IUnlockable {
public:
    // Raised on every state set, also when the state does not change.
    engine::Event<DataObjects::UnlockableState> OnStateChanged;

    LevelManager* levelManager = nullptr;
    GameManager* gameManager = nullptr;
    std::string unlockableId;
    DataObjects::UnlockRequirements unlockRequirements;
    DataObjects::UnlockableState defaultState = DataObjects::UnlockableState::Unlocked;

    // Takes the saved state; Default means this unlockable's defaultState.
    virtual void Initialize(DataObjects::UnlockableState state);
    // Buys it if it can be bought and paid. An unlockable that is already unlocked is left as it
    // is: walking through its trigger again must not charge twice.
    void Unlock() override;
    void SetUnlockState(DataObjects::UnlockableState state) override;
    // True when every prerequisite is unlocked (or there are none).
    virtual bool ShouldBeVisible() const;
    bool CanUnlock() override;
    DataObjects::UnlockableState GetState() const { return currentState; }

    static void Describe(auto& type) {
        type.Construct(&UnlockableBase::Construct);
        type.Field("unlockableId", &UnlockableBase::unlockableId);
        type.Field("unlockRequirements", &UnlockableBase::unlockRequirements);
        type.Field("defaultState", &UnlockableBase::defaultState);
    }

protected:
    DataObjects::UnlockableState currentState = DataObjects::UnlockableState::Unlocked;
    bool hasListeners = false;

private:
    void Construct(GameManager* gm, LevelManager* lm);
    void ObjectStateChanged(DataObjects::UnlockableState objState);
    std::vector<engine::EventConnection> _prerequisiteConnections;
};

}  // namespace Corvanith::GameName
