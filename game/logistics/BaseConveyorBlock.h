#pragma once
// One stage of a belt. The belt decides which block an item is in and how far through it the
// item is (0..1); the block decides what that progress means for the item. A block keeps no
// per-item state: the same block serves every item on its belt at each item's own progress.

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class Transform;
}

namespace Corvanith::GameName {

class Transportable;

class BaseConveyorBlock : public engine::Component {
public:
    ~BaseConveyorBlock() override { ++_gone; }

    // Moves whenever a block goes away: while it reads the same, every block a belt resolved
    // still resolves, so a belt need not look its blocks up again.
    static std::uint64_t GoneCount() { return _gone; }

    // The block's own length in world units (moving blocks) or time in seconds (holding blocks).
    virtual float GetUnitDuration() const = 0;
    // Places or changes the item for that progress through the block.
    virtual void Process(float progress, Transportable& item) = 0;
    // The belt's way in: Process with the item's transform already at hand, which spares a
    // lookup per item and frame on long belts. Blocks that move items override it.
    virtual void Place(float progress, Transportable& item, engine::Transform& /*itemTransform*/) {
        Process(progress, item);
    }

    // The belt brackets each layout pass with these, so that a block can read what it needs
    // from the scene once per pass instead of once per item; `space` is the belt's transform.
    virtual void BeginStep(const engine::Transform& /*space*/) {}
    virtual void EndStep() {}

private:
    static inline std::uint64_t _gone = 0;
};

}  // namespace Corvanith::GameName
