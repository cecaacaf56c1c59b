/*
 * Finds a stat by scanning the catalogue in order, so duplicates resolve to the earliest.
 */
#include "game/data/StatDatabase.h"

namespace Corvanith::GameName {

const DataObjects::Stat* StatDatabase::GetStat(std::string_view statId) const {
    for (const DataObjects::Stat& stat : Stats)
        if (stat.StatId == statId) return &stat;
    return nullptr;
}

}  // namespace Corvanith::GameName
