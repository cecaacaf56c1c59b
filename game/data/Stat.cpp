#include "game/data/Stat.h"

#include <algorithm>

namespace DataObjects {

float Stat::UpgradeBonusValue(int currentTier) const {
    // A saved tier can outlive a catalogue edit that removed tiers: clamp instead of reading
    // past the list.
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(currentTier, 0)), UpgradeTiers.size());
    float bonus = 0.0f;
    for (std::size_t i = 0; i < count; ++i) bonus += UpgradeTiers[i].value;
    return bonus;
}

}  // namespace DataObjects
