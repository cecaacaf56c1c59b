#pragma once
// A moving block that also grows the item from nothing to full size across the block (or
// shrinks it with `_reverseScale`). The scale follows the progress given to the block, not the
// flipped one, whichever way the path runs. It is not a MoverBlock: the belt adds its length to
// the belt's duration as seconds, undivided by the speed.

#include "game/logistics/WaypointBlock.h"

namespace Corvanith::GameName {

class SpawningMoverBlock final : public WaypointBlock {
public:
    void Process(float progress, Transportable& item) override;
    void Place(float progress, Transportable& item, engine::Transform& itemTransform) override;

    void SetReverseScale(bool reverse) { _reverseScale = reverse; }

    static void Describe(auto& type) {
        WaypointBlock::Describe(type);
        type.Field("_reverseScale", &SpawningMoverBlock::_reverseScale);
    }

private:
    bool _reverseScale = false;
};

}  // namespace Corvanith::GameName
