/*
 * Both entry points end in PlaceOnPath; Process passes the item's own transform, Place the one its
 * caller already holds.
 */
#include "game/logistics/MoverBlock.h"

#include "game/logistics/Transportable.h"

namespace Corvanith::GameName {

void MoverBlock::Process(float progress, Transportable& item) { PlaceOnPath(progress, item.transform()); }

void MoverBlock::Place(float progress, Transportable& /*item*/, engine::Transform& itemTransform) {
    PlaceOnPath(progress, itemTransform);
}

}  // namespace Corvanith::GameName
