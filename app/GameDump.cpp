#include "app/GameDump.h"

#include <cstddef>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/actors/Player.h"
#include "game/economy/GameManager.h"
#include "game/economy/LevelManager.h"
#include "game/economy/StatManager.h"
#include "game/economy/UnlockTrigger.h"
#include "game/economy/UnlockableBase.h"
#include "game/logistics/MoneyPile.h"
#include "game/logistics/TransferTrigger.h"
#include "game/ui/UIManager.h"
#include "game/zones/UpgradeZone.h"
#include "game/zones/ZoneBase.h"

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
bool ActiveAndEnabled(const engine::Component& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

// Every place the player exchanges items or money by walking in: zones, transfer points and
// unlock triggers, with their component type and world position.
template <class T>
void AddZones(DumpJson& list) {
    for (const T* zone : AllInActiveScene<T>()) {
        if (!ActiveAndEnabled(*zone)) continue;
        const engine::Vector3 p = zone->transform().position();
        list.push_back(
            {{"name", zone->gameObject().Name()}, {"kind", zone->TypeName()}, {"position", {p.x, p.y, p.z}}});
    }
}

// Every object of every loaded scene: what a long run must keep bounded.
std::size_t LoadedObjectCount() {
    const engine::SceneManager& scenes = engine::Engine::Current().scenes();
    std::size_t n = 0;
    for (std::size_t i = 0; i < scenes.sceneCount(); ++i) n += scenes.GetSceneAt(i).AllObjects().size();
    return n;
}

DumpJson ShopJson(const Corvanith::GameName::UIManager& ui) {
    const engine::GameObject* shop = ui.ShopPanel.Get();
    const engine::GameObject* buyables = ui.buyablePanel.Get();
    const bool open = shop && shop->activeInHierarchy();
    return {{"open", open}, {"tab", buyables && buyables->activeSelf() ? "buyables" : "upgrades"}};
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
        DumpJson zones = DumpJson::array();
        AddZones<ZoneBase>(zones);
        AddZones<TransferTrigger>(zones);
        AddZones<UnlockTrigger>(zones);
        AddZones<UpgradeZone>(zones);
        if (!zones.empty()) j["zones"] = zones;
        if (auto* ui = FindInActiveScene<UIManager>()) j["shop"] = ShopJson(*ui);
        j["objects"] = LoadedObjectCount();
    });
}

}  // namespace app
