#pragma once
// One shop entry's record: the icon, the description and the id of the stat or unlockable it
// sells. The price stored here is never read: prices always come from the managers.

#include <string>

#include "engine/ui/Sprite.h"

namespace Corvanith::GameName {

struct UIItemData {
    engine::SpriteRef Icon;
    int Price = 0;
    std::string Info;
    std::string ID;

    static void Describe(auto& type) {
        type.Field("Icon", &UIItemData::Icon);
        type.Field("Price", &UIItemData::Price);
        type.Field("Info", &UIItemData::Info);
        type.Field("ID", &UIItemData::ID);
    }
};

}  // namespace Corvanith::GameName
