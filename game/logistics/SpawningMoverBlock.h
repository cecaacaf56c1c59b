#pragma once
// A moving block that also grows the item from nothing to full size across the block (or
// shrinks it with `_reverseScale`). The scale follows the progress given to the block, not the
// flipped one, whichever way the path runs. It is not a MoverBlock: the belt adds its length to
// the belt's duration as seconds, undivided by the speed.

#include "engine/math/Mathf.h"
#include "game/logistics/WaypointBlock.h"

namespace Corvanith::GameName {

class SpawningMoverBlock final : public WaypointBlock {
public:
    void Process(float progress, Transportable& item) override;
    void Place(float progress, Transportable& item, engine::Transform& itemTransform) override;

    void SetReverseScale(bool reverse) {
        _reverseScale = reverse;
        NoteEdit();
    }
    bool ReverseScale() const { return _reverseScale; }
    // The scale it gives an item at that progress through the block.
    static float ScaleAt(float progress, bool reverse) {
        const float p = engine::Mathf::Clamp01(progress);
        return reverse ? 1.0f - p : p;
    }

    static void Describe(auto& type) {
        WaypointBlock::Describe(type);
        type.Field("_reverseScale", &SpawningMoverBlock::_reverseScale);
    }

private:
    bool _reverseScale = false;
};

}  // namespace Corvanith::GameName
