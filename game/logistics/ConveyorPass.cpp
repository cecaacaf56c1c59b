#include "game/logistics/ConveyorPass.h"

#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/scene/Transform.h"
#include "game/logistics/ConverterBlock.h"
#include "game/logistics/MoverBlock.h"
#include "game/logistics/SpawningMoverBlock.h"
#include "game/logistics/WaiterBlock.h"

namespace Corvanith::GameName {

StageKind KindOf(const BaseConveyorBlock* block) {
    if (!block) return StageKind::Hold;
    const std::type_info& type = typeid(*block);
    if (type == typeid(MoverBlock) || type == typeid(SpawningMoverBlock)) return StageKind::Path;
    if (type == typeid(ConverterBlock)) return StageKind::Hold;
    if (type == typeid(WaiterBlock)) return StageKind::Waiter;
    return StageKind::Custom;
}

// From the plain sum for the time the item reaches the block, stepped down one float at a time:
// the rounding of the sum puts the true boundary within a few steps of it.
float ConveyorPass::LastTimeBefore(float duration, std::size_t count, float insertTime, std::size_t stage) {
    constexpr float never = -std::numeric_limits<float>::infinity();
    if (count == 0 || !(duration > 0.0f) || !std::isfinite(duration) || !std::isfinite(insertTime)) return never;
    float t = insertTime + duration * static_cast<float>(stage) / static_cast<float>(count);
    for (int step = 0; step < 64 && std::isfinite(t); ++step) {
        if (PlaceAt(t, duration, count, insertTime).stage < stage) return t;
        t = std::nextafter(t, never);
    }
    return never;
}

// The same writes the moving blocks make on an item under the belt's transform.
void ConveyorPass::Apply(float insertTime, engine::Transform& item) const {
    const BeltPlace place = PlaceOf(insertTime);
    if (stages.empty()) return;
    const bool atEnd = place.stage == stages.size();
    const ConveyorStage& stage = stages[atEnd ? stages.size() - 1 : place.stage];
    if (stage.kind != StageKind::Path) return;
    if (!stage.path.Empty()) {
        const PathPose pose = stage.path.At(place.progress, stage.flip);
        item.SetLocalPosition(pose.position);
        item.SetLocalRotation(pose.rotation);
    }
    if (stage.scales) {
        const float s = SpawningMoverBlock::ScaleAt(place.progress, stage.reverseScale);
        item.SetLocalScale(engine::Vector3{s, s, s});
    }
}

}  // namespace Corvanith::GameName
