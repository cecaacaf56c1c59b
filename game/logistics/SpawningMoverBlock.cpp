/*
 * Poses the item on the path, then overwrites its local scale with one factor for all three axes;
 * Process and Place give the same result.
 */
#include "game/logistics/SpawningMoverBlock.h"

#include "engine/math/Mathf.h"
#include "game/logistics/Transportable.h"

namespace Corvanith::GameName {

void SpawningMoverBlock::Process(float progress, Transportable& item) { Place(progress, item, item.transform()); }

void SpawningMoverBlock::Place(float progress, Transportable& /*item*/, engine::Transform& t) {
    PlaceOnPath(progress, t);
    const float s = ScaleAt(progress, _reverseScale);
    t.SetLocalScale(engine::Vector3{s, s, s});
}

}  // namespace Corvanith::GameName
