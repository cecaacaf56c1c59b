#include "app/GameDump.h"

#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/actors/Player.h"
#include "game/economy/GameManager.h"
#include "game/economy/LevelManager.h"
#include "game/economy/StatManager.h"
#include "game/economy/UnlockableBase.h"
#include "game/logistics/MoneyPile.h"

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

template <class T>
std::vector<T*> AllInActiveScene() {
    std::vector<T*> all;
    engine::Scene* scene = engine::Engine::Current().scenes().GetActiveScene();
    if (!scene) return all;
    for (engine::GameObject* root : scene->GetRootGameObjects())
        for (T* found : root->GetComponentsInChildren<T>(true)) all.push_back(found);
    return all;
}

DumpJson PlayerJson(const Corvanith::GameName::Player& player) {
    const engine::Vector3 p = player.transform().position();
    DumpJson j = DumpJson::object();
    j["position"] = {p.x, p.y, p.z};
    j["count"] = player.CurrentCapacity();
    j["countType"] = std::string(DataObjects::Name(player.GetItemType()));
    const auto* stack = player.CarriedStack();
    j["stack"] = stack ? stack->Count() : 0;
    return j;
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
        if (auto* player = FindInActiveScene<Player>()) j["player"] = PlayerJson(*player);
        if (auto piles = AllInActiveScene<MoneyPile>(); !piles.empty()) {
            DumpJson list = DumpJson::array();
            for (const MoneyPile* pile : piles)
                list.push_back({{"id", pile->gameObject().Name()}, {"amount", pile->MoneyCount()}});
            j["piles"] = list;
        }
    });
}

}  // namespace app
