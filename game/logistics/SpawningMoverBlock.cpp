#include "game/logistics/SpawningMoverBlock.h"

#include "engine/math/Mathf.h"
#include "game/logistics/Transportable.h"

namespace Corvanith::GameName {

void SpawningMoverBlock::Process(float progress, Transportable& item) { Place(progress, item, item.transform()); }

void SpawningMoverBlock::Place(float progress, Transportable& /*item*/, engine::Transform& t) {
    PlaceOnPath(progress, t);
    t.SetLocalScale(ScaleAt(progress));
}

void SpawningMoverBlock::PlaceRun(const ConveyorItemRun& run) {
    PlaceRunOnPath(run);
    for (std::size_t i = 0; i < run.count; ++i) run.transforms[i]->SetLocalScale(ScaleAt(run.progress[i]));
}

engine::Vector3 SpawningMoverBlock::ScaleAt(float progress) const {
    const float p = engine::Mathf::Clamp01(progress);
    const float s = _reverseScale ? 1.0f - p : p;
    return engine::Vector3{s, s, s};
}

}  // namespace Corvanith::GameName
