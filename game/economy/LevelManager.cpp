#include "game/economy/LevelManager.h"

#include "engine/log/Log.h"
#include "game/economy/SaveNow.h"
#include "game/economy/UnlockableBase.h"
#include "game/tutorial/FTUEBaseItem.h"

namespace Corvanith::GameName {

using DataObjects::FTUEState;
using DataObjects::UnlockableState;

void LevelManager::Construct(Lite::Utils::ISaveSystem* saveSystem, GameManager* gameManager) {
    _saveSystem = saveSystem;
    _gameManager = gameManager;
    savedUnlockableStates = _saveSystem->GetValue("UnlockableStates", std::map<std::string, UnlockableState>{});
    savedFtueITems = _saveSystem->GetValue(savedItemsID, std::map<std::string, FTUEState>{});
}

void LevelManager::SaveUnlockableStates() {
    SaveNow(*_saveSystem, "UnlockableStates", savedUnlockableStates);
}

void LevelManager::SaveFtueStates() { SaveNow(*_saveSystem, savedItemsID, savedFtueITems); }

void LevelManager::AddUnlockable(UnlockableBase* unlockable) {
    const std::string id = unlockable->unlockableId;
    if (UnlockableExists(id)) {
        engine::Log::Warning("Unlockable " + id + " already exists!", unlockable->Name());
        return;
    }
    unlockables.emplace(id, engine::Handle<UnlockableBase>(unlockable));
    auto saved = savedUnlockableStates.find(id);
    const bool wasSaved = saved != savedUnlockableStates.end();
    unlockable->Initialize(wasSaved ? saved->second : UnlockableState::Default);
    if (!wasSaved) {
        savedUnlockableStates[id] = unlockable->GetState();
        SaveUnlockableStates();
    }
    if (unlockable->GetState() == UnlockableState::Unlocked) return;
    const engine::Handle<UnlockableBase> watched(unlockable);
    watching_.push_back(unlockable->OnStateChanged.Connect([this, id, watched](UnlockableState) {
        if (!watched) return;
        savedUnlockableStates[id] = watched->GetState();
        SaveUnlockableStates();
    }));
}

UnlockableBase* LevelManager::GetUnlockable(const std::string& unlockableId) const {
    auto it = unlockables.find(unlockableId);
    if (it == unlockables.end()) {
        engine::Log::Warning("Unlockable " + unlockableId + " does not exist!", Name());
        return nullptr;
    }
    return it->second.Get();
}

bool LevelManager::IsUnlocked(const std::string& unlockableId) const {
    auto it = unlockables.find(unlockableId);
    return it != unlockables.end() && it->second && it->second->GetState() == UnlockableState::Unlocked;
}

void LevelManager::AddFTUE(FTUEBaseItem* item) {
    const std::string id = item->GetID();
    if (FTUEExists(id)) {
        engine::Log::Info("<color=red> FTUE Item already exists </color>", item->Name());
        return;
    }
    ftueItems.emplace(id, engine::Handle<FTUEBaseItem>(item));
    auto saved = savedFtueITems.find(id);
    const bool wasSaved = saved != savedFtueITems.end();
    item->Initialize(wasSaved ? saved->second : FTUEState::Default);
    if (!wasSaved) {
        savedFtueITems[id] = item->State();
        SaveFtueStates();
    }
    if (item->State() == FTUEState::UnLocked) return;
    const engine::Handle<FTUEBaseItem> watched(item);
    watching_.push_back(item->OnStateChanged.Connect([this, id, watched](FTUEState) {
        if (!watched) return;
        savedFtueITems[id] = watched->State();
        SaveFtueStates();
    }));
}

FTUEBaseItem* LevelManager::GetFTUE(const std::string& ftueId) const {
    auto it = ftueItems.find(ftueId);
    if (it == ftueItems.end()) {
        engine::Log::Warning("FTUE " + ftueId + " does not exist!", Name());
        return nullptr;
    }
    return it->second.Get();
}

bool LevelManager::IsFTUECompleted(const std::string& id) const {
    auto it = ftueItems.find(id);
    return it != ftueItems.end() && it->second && it->second->State() == FTUEState::UnLocked;
}

}  // namespace Corvanith::GameName
