#pragma once
// The buyable tab's records (unlockables the shop sells), in the order the tab lists them.

#include <vector>

#include "engine/assets/DataAsset.h"
#include "game/ui/UIItemData.h"

namespace Corvanith::GameName {

class BuyableItemDataBase : public engine::DataAsset {
public:
    std::vector<UIItemData> Items;

    static void Describe(auto& type) { type.Field("Items", &BuyableItemDataBase::Items); }
};

}  // namespace Corvanith::GameName
