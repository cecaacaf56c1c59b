#pragma once
// What a balancing report reads of the running level: its managers, its unlockables in the
// order the level lays them out (scene order), and its stats in catalogue order.

#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "game/economy/GameManager.h"
#include "game/economy/LevelManager.h"
#include "game/economy/StatManager.h"
#include "game/economy/UnlockableBase.h"

namespace engine {
class SceneManager;
}

namespace app {

struct ReportLevel {
    engine::Handle<Corvanith::GameName::GameManager> game;
    engine::Handle<Corvanith::GameName::LevelManager> level;
    engine::Handle<Corvanith::GameName::StatManager> stats;
    // The unlockables the level manager registered, each id once.
    std::vector<engine::Handle<Corvanith::GameName::UnlockableBase>> unlockables;
    std::vector<std::string> statIds;

    // The level of the active scene; empty handles where it has no such manager.
    static ReportLevel Find(engine::SceneManager& scenes);
    // The registered unlockable with that id, or nullptr.
    Corvanith::GameName::UnlockableBase* Unlockable(const std::string& id) const;
    // The ids of the unlockables, in order.
    std::vector<std::string> UnlockableIds() const;
};

}  // namespace app
