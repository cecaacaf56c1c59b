/*
 * Adds the game's own state to the dump line. AddGameDump registers a single callback that asks
 * the dump's shared scene walk for the managers, the player, the piles and the zones, and turns
 * them into JSON through the small helpers above it. These lookups cover the active scene only,
 * while the object count covers all loaded scenes. A manager, player or UI that is not found
 * leaves its member out.
 */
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
DumpJson PlayerJson(const Corvanith::GameName::Player& player) {
    const engine::Vector3 p = player.transform().position();
    DumpJson j = DumpJson::object();
    j["position"] = {p.x, p.y, p.z};
    j["count"] = player.CurrentCapacity();
    j["countType"] = std::string(DataObjects::Name(player.GetItemType()));
    const auto* stack = player.CarriedStack();
    // A player without a stack reports 0, so the member is present either way.
    j["stack"] = stack ? stack->Count() : 0;
    return j;
}
// Needs both the component's own switch and an object that is active along with its parents.
bool ActiveAndEnabled(const engine::Component& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

// Every place the player exchanges items or money by walking in: zones, transfer points and
// unlock triggers, with their component type and world position.
template <class T>
void AddZones(DumpJson& list, const DumpScenes& scenes) {
    // All<T> also yields types derived from T, so one call covers a whole family and "kind" tells
    // its members apart.
    for (const T* zone : scenes.All<T>(scenes.Active())) {
        if (!ActiveAndEnabled(*zone)) continue;
        const engine::Vector3 p = zone->transform().position();
        list.push_back(
            {{"name", zone->gameObject().Name()}, {"kind", zone->TypeName()}, {"position", {p.x, p.y, p.z}}});
    }
}

DumpJson ShopJson(const Corvanith::GameName::UIManager& ui) {
    const engine::GameObject* shop = ui.ShopPanel.Get();
    const engine::GameObject* buyables = ui.buyablePanel.Get();
    // An open shop must be active in the hierarchy: a panel switched on under an inactive parent
    // counts as closed.
    const bool open = shop && shop->activeInHierarchy();
    // The tab looks only at the panel's own switch, so it is reported while the shop is closed
    // too. "upgrades" is also the answer when there is no buyables panel.
    return {{"open", open}, {"tab", buyables && buyables->activeSelf() ? "buyables" : "upgrades"}};
}
}  // namespace

void AddGameDump(StateDump& dump) {
    using namespace Corvanith::GameName;
    dump.Add([](DumpJson& j, const DumpScenes& scenes) {
        const DumpScenes::Range active = scenes.Active();
        if (auto* gm = scenes.First<GameManager>(active)) j["money"] = gm->Money();
        if (auto* sm = scenes.First<StatManager>(active)) {
            // Made an object up front, so a manager without any tiers gives {} rather than null.
            DumpJson stats = DumpJson::object();
            for (const auto& [id, tier] : sm->StatTiers()) stats[id] = tier;
            j["stats"] = stats;
        }
        if (auto* lm = scenes.First<LevelManager>(active)) {
            DumpJson states = DumpJson::object();
            for (const auto& [id, handle] : lm->unlockables)
                if (handle) states[id] = std::string(DataObjects::Name(handle->GetState()));
            j["unlockables"] = states;
        }
        if (auto* player = scenes.First<Player>(active)) j["player"] = PlayerJson(*player);
        // Unlike the stats, an empty list is not written: without piles the member is absent.
        if (auto piles = scenes.All<MoneyPile>(active); !piles.empty()) {
            DumpJson list = DumpJson::array();
            for (const MoneyPile* pile : piles)
                list.push_back({{"id", pile->gameObject().Name()}, {"amount", pile->MoneyCount()}});
            j["piles"] = list;
        }
        // The four kinds share one list, so its order is by kind first and by scene walk within
        // each kind. Zones that are switched off are skipped, and the member is absent when none
        // is left.
        DumpJson zones = DumpJson::array();
        AddZones<ZoneBase>(zones, scenes);
        AddZones<TransferTrigger>(zones, scenes);
        AddZones<UnlockTrigger>(zones, scenes);
        AddZones<UpgradeZone>(zones, scenes);
        if (!zones.empty()) j["zones"] = zones;
        if (auto* ui = scenes.First<UIManager>(active)) j["shop"] = ShopJson(*ui);
        // Every object of every loaded scene: what a long run must keep bounded.
        j["objects"] = scenes.LoadedObjects();
    });
}

}  // namespace app
