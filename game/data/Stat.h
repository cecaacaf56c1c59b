#pragma once
// Catalogue record of one upgradeable stat: its id, its value at tier 0 and its tiers.

#include <string>
#include <vector>

#include "game/data/UpgradeTier.h"

namespace DataObjects {

struct Stat {
    // Identifier, compared exactly.
    std::string StatId;
    // Value with no tier bought.
    float BaseValue = 1.0f;
    // Purchasable tiers in order; tier n costs UpgradeTiers[n].cost.
    std::vector<UpgradeTier> UpgradeTiers;

    // Total bonus of the first `currentTier` tiers, summed in list order from 0; 0 for a tier
    // of 0 or less, and the bonus of every tier for a tier beyond the list.
    float UpgradeBonusValue(int currentTier) const;

    // Serialised fields.
    static void Describe(auto& type) {
        type.Field("StatId", &Stat::StatId)
            .Field("BaseValue", &Stat::BaseValue)
            .Field("UpgradeTiers", &Stat::UpgradeTiers);
    }
};

}  // namespace DataObjects
