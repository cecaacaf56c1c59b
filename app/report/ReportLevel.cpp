#include "app/report/ReportLevel.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/composition/FactoryInstaller.h"
#include "game/data/StatDatabase.h"

namespace app {

using namespace Corvanith::GameName;

namespace {
// The scene's installer holds the managers and the stat catalogue it binds.
const FactoryInstaller* FindInstaller(const engine::Scene& scene) {
    for (engine::GameObject* root : scene.GetRootGameObjects())
        if (auto* installer = root->GetComponentInChildren<FactoryInstaller>(true)) return installer;
    return nullptr;
}

// Unlockables in scene order, keeping only the one the level manager registered for each id
// (a duplicate id is refused there, so it has no state of its own to report).
std::vector<engine::Handle<UnlockableBase>> RegisteredUnlockables(const engine::Scene& scene,
                                                                  const LevelManager& level) {
    std::vector<engine::Handle<UnlockableBase>> found;
    for (engine::GameObject* root : scene.GetRootGameObjects()) {
        for (UnlockableBase* unlockable : root->GetComponentsInChildren<UnlockableBase>(true)) {
            const auto registered =
                std::find_if(level.unlockables.begin(), level.unlockables.end(),
                             [&](const auto& entry) { return entry.first == unlockable->unlockableId; });
            if (registered != level.unlockables.end() && registered->second.Get() == unlockable)
                found.emplace_back(unlockable);
        }
    }
    return found;
}
}  // namespace

ReportLevel ReportLevel::Find(engine::SceneManager& scenes) {
    ReportLevel found;
    const engine::Scene* scene = scenes.GetActiveScene();
    const FactoryInstaller* installer = scene ? FindInstaller(*scene) : nullptr;
    if (!installer) return found;
    found.game = installer->gameManager;
    found.level = installer->levelManager;
    found.stats = installer->statManager;
    if (found.level) found.unlockables = RegisteredUnlockables(*scene, *found.level);
    if (installer->statDatabase)
        for (const auto& stat : installer->statDatabase->Stats)
            if (std::find(found.statIds.begin(), found.statIds.end(), stat.StatId) == found.statIds.end())
                found.statIds.push_back(stat.StatId);  // the catalogue answers for the first record of an id
    return found;
}

UnlockableBase* ReportLevel::Unlockable(const std::string& id) const {
    for (const auto& unlockable : unlockables)
        if (unlockable && unlockable->unlockableId == id) return unlockable.Get();
    return nullptr;
}

std::vector<std::string> ReportLevel::UnlockableIds() const {
    std::vector<std::string> ids;
    for (const auto& unlockable : unlockables)
        if (unlockable) ids.push_back(unlockable->unlockableId);
    return ids;
}

}  // namespace app
