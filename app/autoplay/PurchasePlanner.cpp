/*
 * Lists what can be bought and sorts it by payback. Candidates rates each unlock pad of the survey
 * with AreaGain, which looks at the components under the area's object, and adds the shop's stat
 * tiers, rated with StatGain, once the survey holds a shop pad. Gains are money per minute, and
 * all but an area's own production scale with the `income` passed in, so at zero income only
 * production tells candidates apart. Nothing is kept between calls.
 */
#include "app/autoplay/PurchasePlanner.h"

#include <algorithm>

#include "app/autoplay/SceneQuery.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/actors/HelperDrone.h"
#include "game/actors/Robot.h"
#include "game/actors/Truck.h"
#include "game/composition/FactoryInstaller.h"
#include "game/economy/StatManager.h"
#include "game/economy/UnlockableBase.h"
#include "game/logistics/ConveyorGenerator.h"
#include "game/logistics/SalesTrigger.h"
#include "game/ui/UIItem.h"
#include "game/ui/UpgradeItemsManager.h"
#include "game/zones/GeneratorBase.h"
#include "game/zones/OffloadArea.h"
#include "game/zones/UpgradeZone.h"

namespace app {
namespace {
using namespace Corvanith::GameName;

// Share of the income a machine takes over from the player's own walking.
constexpr float kMachineShare = 0.3f;
// Share of the income a second sales counter saves in walking.
constexpr float kCounterShare = 0.1f;
// The shop makes every upgrade buyable: worth more than anything else.
constexpr float kShopShare = 10.0f;

// Inactive objects count, so the installer and the shop's manager are found even while their
// objects are switched off.
template <class T>
T* First(engine::Scene& scene) {
    return FirstInScene<T>(scene, true);
}

// Inactive objects do not count here, so StatGain sees only robots and storage already active in
// the scene.
template <class T>
bool AnyActive(engine::Scene& scene) {
    return FirstInScene<T>(scene, false) != nullptr;
}

// Without a database an item is worth 0, which leaves an area rated by its machines, counters and
// shop alone.
int ValueOf(const ItemDatabase* items, DataObjects::ItemType type) { return items ? items->GetItem(type).Value : 0; }

// What an area adds, from what it holds (its closed parts included).
float AreaGain(const UnlockableBase& area, const ItemDatabase* items, float income) {
    const engine::GameObject& root = area.gameObject();
    float gain = 0.0f;
    // Items per minute times item value: an interval of 2 s and a value of 5 give 30 * 5 = 150.
    // The floor of 0.1 s avoids a division by zero and caps the rate at 600 items a minute.
    for (const ConveyorGenerator* feed : root.GetComponentsInChildren<ConveyorGenerator>(true))
        gain += 60.0f / std::max(feed->ProductionInterval(), 0.1f) *
                static_cast<float>(ValueOf(items, feed->ProducedItem()));
    for (const GeneratorBase* generator : root.GetComponentsInChildren<GeneratorBase>(true))
        gain += 60.0f / std::max(generator->ProductionInterval(), 0.1f) *
                static_cast<float>(ValueOf(items, generator->DefaultItemType()));
    const auto machines = root.GetComponentsInChildren<HelperDrone>(true).size() +
                          root.GetComponentsInChildren<Robot>(true).size() +
                          root.GetComponentsInChildren<Truck>(true).size();
    // Two machines at an income of 200 add 2 * 0.3 * 200 = 120.
    gain += static_cast<float>(machines) * kMachineShare * income;
    gain += static_cast<float>(root.GetComponentsInChildren<SalesTrigger>(true).size()) * kCounterShare * income;
    // Counted once, however many upgrade zones the area holds.
    if (!root.GetComponentsInChildren<UpgradeZone>(true).empty()) gain += kShopShare * income;
    return gain;
}

// What the next tier of a stat adds: the income share the stat drives, times its relative rise.
float StatGain(engine::Scene& scene, const StatManager& stats, const std::string& id, float income) {
    const DataObjects::Stat* stat = stats.GetStat(id);
    if (!stat) return 0.0f;
    const int tier = stats.GetStatTier(id);
    // The current tier doubles as the index of the next one to buy, so a tier equal to the list's
    // size means nothing is left.
    if (tier < 0 || tier >= static_cast<int>(stat->UpgradeTiers.size())) return 0.0f;
    const DataObjects::SimpleStat now = stats.GetSimpleStat(id);
    // The tier's value is taken as an increment: 2 on top of a base of 4 and a bonus of 1 is a
    // rise of 0.4. For player_capacity at an income of 100 that gives 0.6 * 0.4 * 100 = 24.
    const float rise =
        stat->UpgradeTiers[static_cast<std::size_t>(tier)].value / std::max(now.BaseValue() + now.BonusValue(), 0.01f);
    float share = 0.0f;
    if (id == "player_capacity")
        share = 0.6f;
    else if (id == "player_loading_speed")
        share = 0.3f;
    else if (id == "belt_speed")
        share = 0.25f;
    else if (id == "robotic_transfer_speed")
        share = AnyActive<Robot>(scene) ? 0.15f : 0.0f;
    else if (id == "offload_storage")
        share = AnyActive<OffloadArea>(scene) ? 0.1f : 0.0f;
    // An id not named above keeps a share of 0. It stays a candidate, but Payback then divides by
    // its 0.01 floor, so a price of 50 becomes 5000 minutes.
    return share * rise * income;
}

}  // namespace

std::vector<Purchase> PurchasePlanner::Candidates(engine::Scene& scene, const FloorSurvey& survey, float income) {
    std::vector<Purchase> out;
    const FactoryInstaller* installer = First<FactoryInstaller>(scene);
    const ItemDatabase* items = installer ? installer->itemDatabase.get() : nullptr;
    for (const Station& s : survey.stations)
        if (s.kind == Station::Kind::UnlockPad && s.unlockable)
            out.push_back({Purchase::Kind::Area, s.name, s.amount, AreaGain(*s.unlockable, items, income)});
    const bool shopOpen = std::any_of(survey.stations.begin(), survey.stations.end(),
                                      [](const Station& s) { return s.kind == Station::Kind::ShopPad; });
    const UpgradeItemsManager* shop = First<UpgradeItemsManager>(scene);
    if (shopOpen && shop && survey.stats) {
        for (const auto& entry : shop->upgrades) {
            const UIItem* item = entry.Get();
            if (!item || !survey.stats->CanUpgradeStat(item->ID())) continue;
            out.push_back({Purchase::Kind::Stat, item->ID(), survey.stats->GetUpgradeCost(item->ID()),
                           StatGain(scene, *survey.stats, item->ID(), income)});
        }
    }
    // Stable, so equal paybacks keep their order of entry: areas before stats.
    std::stable_sort(out.begin(), out.end(),
                     [](const Purchase& a, const Purchase& b) { return a.Payback() < b.Payback(); });
    return out;
}

}  // namespace app
