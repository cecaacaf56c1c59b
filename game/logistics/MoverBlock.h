#pragma once
// A moving block: carries the item along its waypoints, turning it with them. Its unit
// duration is a length, which the belt divides by its speed.

#include "game/logistics/WaypointBlock.h"

namespace Corvanith::GameName {

class MoverBlock final : public WaypointBlock {
public:
    void Process(float progress, Transportable& item) override;
    void Place(float progress, Transportable& item, engine::Transform& itemTransform) override;

    static void Describe(auto& type) { WaypointBlock::Describe(type); }
};

}  // namespace Corvanith::GameName
