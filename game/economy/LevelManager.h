#pragma once
// The registry of the level's unlockables and tutorial steps by id: hands each newcomer its
// saved state, saves the state of newcomers without one, and saves every later change
// ("UnlockableStates", "SavedFTUEStates"). The two halves are one SavedStateRegistry each;
// the entries below say how each kind is read, saved and reported.

#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "framework/save/ISaveSystem.h"
#include "game/data/FTUEState.h"
#include "game/data/UnlockableState.h"
#include "game/economy/SavedStateRegistry.h"

namespace Corvanith::GameName {

class GameManager;
class UnlockableBase;
class FTUEBaseItem;

struct UnlockableEntry {
    using Component = UnlockableBase;
    using State = DataObjects::UnlockableState;
    static constexpr const char* SaveKey = "UnlockableStates";
    static constexpr State Final = State::Unlocked;
    static std::string IdOf(const UnlockableBase& unlockable);
    static State StateOf(const UnlockableBase& unlockable);
    static void ReportDuplicate(const UnlockableBase& unlockable);
    static std::string MissingMessage(const std::string& id) { return "Unlockable " + id + " does not exist!"; }
};

struct TutorialStepEntry {
    using Component = FTUEBaseItem;
    using State = DataObjects::FTUEState;
    static constexpr const char* SaveKey = "SavedFTUEStates";
    static constexpr State Final = State::UnLocked;
    static std::string IdOf(const FTUEBaseItem& step);
    static State StateOf(const FTUEBaseItem& step);
    static void ReportDuplicate(const FTUEBaseItem& step);
    static std::string MissingMessage(const std::string& id) { return "FTUE " + id + " does not exist!"; }
};

class LevelManager : public engine::Component {
public:
    static constexpr const char* savedItemsID = TutorialStepEntry::SaveKey;

    // Registers an unlockable and initialises it from the save (or its default).
    void AddUnlockable(UnlockableBase* unlockable);
    bool UnlockableExists(const std::string& unlockableId) const { return unlockables.Exists(unlockableId); }
    // The registered unlockable; nullptr with a warning when there is none.
    UnlockableBase* GetUnlockable(const std::string& unlockableId) const;
    bool IsUnlocked(const std::string& unlockableId) const;

    // Registers a tutorial step and initialises it from the save (or its default).
    void AddFTUE(FTUEBaseItem* item);
    bool FTUEExists(const std::string& ftueId) const { return ftueItems.Exists(ftueId); }
    // The registered step; nullptr with a warning when there is none.
    FTUEBaseItem* GetFTUE(const std::string& ftueId) const;
    bool IsFTUECompleted(const std::string& id) const;

    const std::map<std::string, DataObjects::UnlockableState>& SavedUnlockableStates() const {
        return unlockables.Saved();
    }

    static void Describe(auto& type) { type.Construct(&LevelManager::Construct); }

    // The registered unlockables by id, with their saved states.
    SavedStateRegistry<UnlockableEntry> unlockables;

private:
    void Construct(Lite::Utils::ISaveSystem* saveSystem, GameManager* gameManager);

    Lite::Utils::ISaveSystem* _saveSystem = nullptr;
    GameManager* _gameManager = nullptr;  // injected with the store; the registry does not need it
    SavedStateRegistry<TutorialStepEntry> ftueItems;
};

}  // namespace Corvanith::GameName
