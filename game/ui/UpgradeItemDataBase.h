#pragma once
// The upgrade tab's records, in the order the tab lists them.

#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/ui/UIItemData.h"

namespace Corvanith::GameName {

class UpgradeItemDataBase : public engine::DataAsset {
public:
    std::vector<UIItemData> Items;

    static void Describe(auto& type) { type.Field("Items", &UpgradeItemDataBase::Items); }
};

}  // namespace Corvanith::GameName
