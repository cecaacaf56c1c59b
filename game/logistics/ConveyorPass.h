#pragma once
// What one layout pass of a belt saw, kept until the next pass: the belt time, the duration and,
// per block, how the block places items. An item's place on the belt is a function of this and
// of its insertion time alone, so the pose the pass means for an item can be worked out whenever
// it is asked for, and the items a pass moves into another block can be found by bisection
// (items sit in the queue oldest first, so the block index falls along the queue).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/logistics/CapturedPath.h"

namespace engine {
class Transform;
}

namespace Corvanith::GameName {

class BaseConveyorBlock;

// How a block treats the items in it during a pass.
enum class StageKind : std::uint8_t {
    Path,    // a moving block: the pose follows its path (and, growing in, the scale)
    Hold,    // does nothing to the item, or the block is gone
    Waiter,  // stamps the item and shows its sticker
    Custom,  // any other block: asked at every pass, like a plain belt
};

// The kind of a block, told by exact class (nullptr: a block that is gone).
StageKind KindOf(const BaseConveyorBlock* block);

struct ConveyorStage {
    StageKind kind = StageKind::Hold;
    BaseConveyorBlock* block = nullptr;  // valid during the pass only
    const void* pathOwner = nullptr;     // the block the path copy came from
    std::uint32_t pathStamp = 0;
    CapturedPath path;  // in the belt's space
    bool flip = false;
    bool scales = false;
    bool reverseScale = false;
};

// Where an item is on the belt: its block (the block count when it is due to exit) and how far
// through that block it is.
struct BeltPlace {
    std::size_t stage = 0;
    float progress = 0.0f;
};

struct ConveyorPass {
    float time = 0.0f;
    float duration = 1.0f;
    std::vector<ConveyorStage> stages;

    // The place of an item inserted at `insertTime`: each block gets an equal share of the time
    // on the belt, and within it the progress runs from 0 to just below 1; at the end it is 1.
    BeltPlace PlaceOf(float insertTime) const { return PlaceAt(time, duration, stages.size(), insertTime); }

    // The same at any belt time. The block index never falls as `time` grows (each step of the
    // sum is monotonic), which lets a belt work out up to when nobody changes block.
    static BeltPlace PlaceAt(float time, float duration, std::size_t count, float insertTime) {
        float p = (time - insertTime) / duration;
        if (p < 0.0f) p = 0.0f;
        if (!(p < 1.0f) || count == 0) return BeltPlace{count, 1.0f};
        const float k = p * static_cast<float>(count);
        const std::size_t i = std::min(static_cast<std::size_t>(k), count - 1);
        return BeltPlace{i, k - static_cast<float>(i)};
    }

    // The last belt time (or earlier: never later) at which an item inserted at `insertTime` is
    // still before block `stage`; minus infinity when it cannot be told.
    static float LastTimeBefore(float duration, std::size_t count, float insertTime, std::size_t stage);

    // Writes the pose this pass gives an item inserted at `insertTime` to its transform (a
    // child of the belt). Blocks that do not move items leave the pose as it is.
    void Apply(float insertTime, engine::Transform& item) const;
};

}  // namespace Corvanith::GameName
