/*
 * Reads go from a string id to the catalogue record and to the tier in statTiers, which Construct
 * has to load first. Bonuses are worked out from these two on each read and are not stored. After
 * loading, UpgradeStat is what changes the map: it takes the money, raises the tier, saves the
 * whole map and then notifies.
 */
#include "game/economy/StatManager.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/data/StatDatabase.h"
#include "game/economy/GameManager.h"
#include "game/economy/SaveNow.h"

namespace Corvanith::GameName {

void StatManager::Construct(Lite::Utils::ISaveSystem* saveSystem, GameManager* gameManager,
                            StatDatabase* statDatabase) {
    _saveSystem = saveSystem;
    _gameManager = gameManager;
    _statDatabase = statDatabase;
    statTiers = _saveSystem->GetValue("statTiers", std::map<std::string, int>{});
}

const DataObjects::Stat* StatManager::GetStat(const std::string& statId) const {
    return _statDatabase->GetStat(statId);
}

int StatManager::GetStatTier(const std::string& statId) const {
    auto it = statTiers.find(statId);
    // A damaged save may hold a negative tier: it counts as none bought, never as an index.
    return it == statTiers.end() ? 0 : std::max(0, it->second);
}

float StatManager::GetStatBonus(const std::string& statId) const {
    const DataObjects::Stat* stat = GetStat(statId);
    return stat ? stat->UpgradeBonusValue(GetStatTier(statId)) : 0.0f;
}

DataObjects::SimpleStat StatManager::GetSimpleStat(const std::string& statId) const {
    const DataObjects::Stat* stat = GetStat(statId);
    if (!stat) {
        engine::Log::Error("Stat " + statId + " is not in the stat catalogue", Name());
        return DataObjects::SimpleStat(0, 0.0f, 0.0f);
    }
    const int tier = GetStatTier(statId);
    return DataObjects::SimpleStat(tier, stat->BaseValue, stat->UpgradeBonusValue(tier));
}

bool StatManager::CanUpgradeStat(const std::string& statId) const {
    const DataObjects::Stat* stat = GetStat(statId);
    // The tier counts purchases: with three entries in UpgradeTiers, tiers 0 to 2 can be upgraded
    // and tier 3 is full.
    return stat && GetStatTier(statId) < static_cast<int>(stat->UpgradeTiers.size());
}

int StatManager::GetUpgradeCost(const std::string& statId) const {
    const DataObjects::Stat* stat = GetStat(statId);
    if (!stat || !CanUpgradeStat(statId)) return -1;
    // The current tier is also the index of the next purchase: at tier 1 the price is in entry 1,
    // the second one.
    return stat->UpgradeTiers[static_cast<std::size_t>(GetStatTier(statId))].cost;
}

bool StatManager::UpgradeStat(const std::string& statId) {
    const DataObjects::Stat* stat = GetStat(statId);
    const int tier = GetStatTier(statId);
    if (!stat || tier >= static_cast<int>(stat->UpgradeTiers.size())) return false;
    // Payment is the last step that can refuse, so a refusal leaves the tier and the save
    // untouched.
    if (!_gameManager->RemoveMoney(stat->UpgradeTiers[static_cast<std::size_t>(tier)].cost)) return false;
    // A first purchase adds the entry; a saved -2 was read as 0 and becomes 1.
    statTiers[statId] = tier + 1;
    SaveNow(*_saveSystem, "statTiers", statTiers);
    OnStatsChanged.Raise();
    return true;
}

}  // namespace Corvanith::GameName
