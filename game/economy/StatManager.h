#pragma once
// The bought tiers of every stat (saved under "statTiers"), stat values for the components that
// depend on them, and the purchase of the next tier. OnStatsChanged tells the dependants.

#include <map>
#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "framework/save/ISaveSystem.h"
#include "game/data/SimpleStat.h"
#include "game/data/Stat.h"

namespace Corvanith::GameName {

class GameManager;
class StatDatabase;

class StatManager : public engine::Component {
public:
    // Raised after every bought tier (money already paid, tier already saved).
    engine::Event<> OnStatsChanged;

    // The catalogue record, or nullptr.
    const DataObjects::Stat* GetStat(const std::string& statId) const;
    // Tier, base and bonus now; an id missing from the catalogue is logged and reads as zeros.
    DataObjects::SimpleStat GetSimpleStat(const std::string& statId) const;
    int GetStatTier(const std::string& statId) const;
    float GetStatBonus(const std::string& statId) const;
    bool CanUpgradeStat(const std::string& statId) const;
    // The price of the next tier; -1 when the stat is unknown or fully bought.
    int GetUpgradeCost(const std::string& statId) const;
    // Buys the next tier: pays, saves, notifies. False when nothing can be bought or paid.
    bool UpgradeStat(const std::string& statId);

    const std::map<std::string, int>& StatTiers() const { return statTiers; }

    static void Describe(auto& type) { type.Construct(&StatManager::Construct); }

private:
    void Construct(Lite::Utils::ISaveSystem* saveSystem, GameManager* gameManager, StatDatabase* statDatabase);

    Lite::Utils::ISaveSystem* _saveSystem = nullptr;
    GameManager* _gameManager = nullptr;
    StatDatabase* _statDatabase = nullptr;
    std::map<std::string, int> statTiers;
};

}  // namespace Corvanith::GameName
