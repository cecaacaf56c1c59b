#pragma once
// Whole-number capacities read from upgradeable stats.

#include <cmath>

#include "game/data/SimpleStat.h"

namespace Corvanith::GameName {

// Base plus bonus summed in single precision and rounded half to even (2.5 -> 2, 3.5 -> 4), so
// a capacity tier that lands on a half does not round up unpredictably.
inline int RoundedStatValue(const DataObjects::SimpleStat& stat) {
    const float sum = stat.BaseValue() + stat.BonusValue();
    return static_cast<int>(std::nearbyint(sum));
}

}  // namespace Corvanith::GameName
