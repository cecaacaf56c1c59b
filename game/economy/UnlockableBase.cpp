/*
 * Carries an unlockable from its saved or default state to being bought. Construct registers it
 * with the level manager, and state changes then pass through SetUnlockState, which raises
 * OnStateChanged. While not unlocked, it listens to that same event on its prerequisites, so one
 * purchase can reveal the unlockables that depend on it.
 */
#include "game/economy/UnlockableBase.h"

#include "engine/log/Log.h"
#include "game/economy/GameManager.h"
#include "game/economy/GameplayEvents.h"
#include "game/economy/LevelManager.h"

namespace Corvanith::GameName {

using DataObjects::UnlockableState;

void UnlockableBase::Construct(GameManager* gm, LevelManager* lm) {
    gameManager = gm;
    levelManager = lm;
    levelManager->AddUnlockable(this);
}

void UnlockableBase::Initialize(UnlockableState state) {
    if (defaultState == UnlockableState::Default)
        engine::Log::Warning("Unlockable default state should not be Default!", Name());
    SetUnlockState(state == UnlockableState::Default ? defaultState : state);
}

void UnlockableBase::SetUnlockState(UnlockableState state) {
    // Stored before the event is raised: dependants read it back through GetState while handling
    // the event, and with the old state they would stay hidden.
    currentState = state;
    OnStateChanged.Raise(state);
    if (state == UnlockableState::Unlocked) {
        _prerequisiteConnections.clear();  // disconnects
        hasListeners = false;
        return;
    }
    // Going from hidden to locked keeps the existing connections; connecting again would call back
    // twice for each change.
    if (hasListeners) return;
    for (const auto& h : unlockRequirements.requiredToUnlock)
        if (UnlockableBase* required = h.Get())
            _prerequisiteConnections.push_back(
                required->OnStateChanged.Connect([this](UnlockableState s) { ObjectStateChanged(s); }));
    hasListeners = true;
}

bool UnlockableBase::ShouldBeVisible() const {
    // A handle that does not resolve counts as a prerequisite not met.
    for (const auto& h : unlockRequirements.requiredToUnlock)
        if (!h || h->GetState() != UnlockableState::Unlocked) return false;
    return true;
}

bool UnlockableBase::CanUnlock() {
    const int price = unlockRequirements.money;
    if (price == 0) return ShouldBeVisible();
    if (!gameManager->HasEnoughMoney(price)) return false;
    return ShouldBeVisible();
}

void UnlockableBase::Unlock() {
    if (currentState == UnlockableState::Unlocked) return;
    if (!CanUnlock() || !gameManager->RemoveMoney(unlockRequirements.money)) return;
    SetUnlockState(UnlockableState::Unlocked);
    // Only what cost money was bought: a free unlock is no purchase.
    if (unlockRequirements.money > 0) GameplayEvents::SendPurchasedEvent();
}

void UnlockableBase::ObjectStateChanged(UnlockableState objState) {
    // With two prerequisites, the first to unlock changes nothing here, since ShouldBeVisible is
    // still false; the second reveals this one as locked.
    if (objState == UnlockableState::Unlocked && currentState == UnlockableState::Hidden && ShouldBeVisible())
        SetUnlockState(UnlockableState::Locked);
}

}  // namespace Corvanith::GameName
