#include "app/GameDump.h"

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/economy/GameManager.h"
#include "game/economy/LevelManager.h"
#include "game/economy/StatManager.h"
#include "game/economy/UnlockableBase.h"

namespace app {

namespace {
template <class T>
T* FindInActiveScene() {
    engine::Scene* scene = engine::Engine::Current().scenes().GetActiveScene();
    if (!scene) return nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        if (T* found = root->GetComponentInChildren<T>(true)) return found;
    return nullptr;
}
}  // namespace

void AddGameDump(StateDump& dump) {
    using namespace Corvanith::GameName;
    dump.Add([](DumpJson& j) {
        if (auto* gm = FindInActiveScene<GameManager>()) j["money"] = gm->Money();
        if (auto* sm = FindInActiveScene<StatManager>()) {
            DumpJson stats = DumpJson::object();
            for (const auto& [id, tier] : sm->StatTiers()) stats[id] = tier;
            j["stats"] = stats;
        }
        if (auto* lm = FindInActiveScene<LevelManager>()) {
            DumpJson states = DumpJson::object();
            for (const auto& [id, handle] : lm->unlockables)
                if (handle) states[id] = std::string(DataObjects::Name(handle->GetState()));
            j["unlockables"] = states;
        }
    });
}

}  // namespace app
