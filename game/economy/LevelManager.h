#pragma once
// The registry of the level's unlockables and tutorial steps by id: hands each newcomer its
// saved state, saves the state of newcomers without one, and saves every later change
// ("UnlockableStates", "SavedFTUEStates").

#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "framework/save/ISaveSystem.h"
#include "game/data/FTUEState.h"
#include "game/data/UnlockableState.h"

namespace Corvanith::GameName {

class GameManager;
class UnlockableBase;
class FTUEBaseItem;

class LevelManager : public engine::Component {
public:
    static constexpr const char* savedItemsID = "SavedFTUEStates";

    // Registers an unlockable and initialises it from the save (or its default).
    void AddUnlockable(UnlockableBase* unlockable);
    bool UnlockableExists(const std::string& unlockableId) const { return unlockables.count(unlockableId) != 0; }
    // The registered unlockable; nullptr with a warning when there is none.
    UnlockableBase* GetUnlockable(const std::string& unlockableId) const;
    bool IsUnlocked(const std::string& unlockableId) const;

    // Registers a tutorial step and initialises it from the save (or its default).
    void AddFTUE(FTUEBaseItem* item);
    bool FTUEExists(const std::string& ftueId) const { return ftueItems.count(ftueId) != 0; }
    FTUEBaseItem* GetFTUE(const std::string& ftueId) const;
    bool IsFTUECompleted(const std::string& id) const;

    const std::map<std::string, DataObjects::UnlockableState>& SavedUnlockableStates() const {
        return savedUnlockableStates;
    }

    static void Describe(auto& type) { type.Construct(&LevelManager::Construct); }

    std::map<std::string, engine::Handle<UnlockableBase>> unlockables;

private:
    void Construct(Lite::Utils::ISaveSystem* saveSystem, GameManager* gameManager);
    void SaveUnlockableStates();
    void SaveFtueStates();

    Lite::Utils::ISaveSystem* _saveSystem = nullptr;
    GameManager* _gameManager = nullptr;
    std::map<std::string, DataObjects::UnlockableState> savedUnlockableStates;
    std::map<std::string, engine::Handle<FTUEBaseItem>> ftueItems;
    std::map<std::string, DataObjects::FTUEState> savedFtueITems;
    std::vector<engine::EventConnection> watching_;
};

}  // namespace Corvanith::GameName
