#pragma once
// The catalogue of upgradeable stats, read from a data asset; read-only at run time.

#include <string_view>
#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/data/Stat.h"

namespace Corvanith::GameName {

class StatDatabase : public engine::DataAsset {
public:
    // The records, in catalogue order.
    std::vector<DataObjects::Stat> Stats;

    // The first record with exactly that id, or nullptr.
    const DataObjects::Stat* GetStat(std::string_view statId) const;

    // Serialised fields.
    static void Describe(auto& type) { type.Field("Stats", &StatDatabase::Stats); }
};

}  // namespace Corvanith::GameName
