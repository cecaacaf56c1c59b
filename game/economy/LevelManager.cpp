/*
 * Forwards registration and lookup to two SavedStateRegistry members, one per kind of component.
 * The entry functions tell those templates how to read an id or a state and how to report a
 * duplicate. Construct loads both saved maps first; components added later start from them, and
 * lookups then answer from what was registered.
 */
#include "game/economy/LevelManager.h"

#include "engine/log/Log.h"
#include "game/economy/UnlockableBase.h"
#include "game/tutorial/FTUEBaseItem.h"

namespace Corvanith::GameName {

// Defined here because the header only forward declares the component, and reading its id needs
// the full type.
std::string UnlockableEntry::IdOf(const UnlockableBase& unlockable) { return unlockable.unlockableId; }

UnlockableEntry::State UnlockableEntry::StateOf(const UnlockableBase& unlockable) { return unlockable.GetState(); }

void UnlockableEntry::ReportDuplicate(const UnlockableBase& unlockable) {
    engine::Log::Warning("Unlockable " + unlockable.unlockableId + " already exists!", unlockable.Name());
}

std::string TutorialStepEntry::IdOf(const FTUEBaseItem& step) { return step.GetID(); }

TutorialStepEntry::State TutorialStepEntry::StateOf(const FTUEBaseItem& step) { return step.State(); }

// An ordinary log line, not a warning, unlike a duplicate unlockable.
void TutorialStepEntry::ReportDuplicate(const FTUEBaseItem& step) {
    engine::Log::Info("<color=red> FTUE Item already exists </color>", step.Name());
}

void LevelManager::Construct(Lite::Utils::ISaveSystem* saveSystem, GameManager* gameManager) {
    _saveSystem = saveSystem;
    _gameManager = gameManager;
    // Must precede any Add: the registry looks up saved states there and writes new ones through
    // the store that Load remembers.
    unlockables.Load(*_saveSystem);
    ftueItems.Load(*_saveSystem);
}

// The pointer is dereferenced at once, so it must not be null.
void LevelManager::AddUnlockable(UnlockableBase* unlockable) { unlockables.Add(*unlockable); }

UnlockableBase* LevelManager::GetUnlockable(const std::string& unlockableId) const {
    return unlockables.Get(unlockableId, Name());
}

bool LevelManager::IsUnlocked(const std::string& unlockableId) const { return unlockables.IsFinal(unlockableId); }

void LevelManager::AddFTUE(FTUEBaseItem* item) { ftueItems.Add(*item); }

FTUEBaseItem* LevelManager::GetFTUE(const std::string& ftueId) const { return ftueItems.Get(ftueId, Name()); }

bool LevelManager::IsFTUECompleted(const std::string& id) const { return ftueItems.IsFinal(id); }

}  // namespace Corvanith::GameName
