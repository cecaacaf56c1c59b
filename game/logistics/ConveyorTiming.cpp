/*
 * Converts belt blocks to seconds at a given speed, and a wanted duration back to a speed, both
 * through RoleOf. With a mover of length 6 and a waiter of 2, duration 5 leaves 3 for movement and
 * gives speed 2; forwards, 6 / 2 + 2 is 5 again.
 */
#include "game/logistics/ConveyorTiming.h"

#include <typeinfo>

#include "game/logistics/MoverBlock.h"
#include "game/logistics/WaiterBlock.h"

namespace Corvanith::GameName {

ConveyorBlockRole RoleOf(const BaseConveyorBlock& block) {
    // Reads the object's dynamic class; a class derived from MoverBlock compares unequal here,
    // though a dynamic_cast would accept it.
    const std::type_info& type = typeid(block);
    if (type == typeid(MoverBlock)) return ConveyorBlockRole::Mover;
    if (type == typeid(WaiterBlock)) return ConveyorBlockRole::Waiter;
    return ConveyorBlockRole::Other;
}

float TotalDuration(const ConveyorBlockList& blocks, float speed) {
    float total = 0.0f;
    for (const auto& handle : blocks) {
        const BaseConveyorBlock* block = handle.Get();
        if (!block) continue;
        const float unit = block->GetUnitDuration();
        total += RoleOf(*block) == ConveyorBlockRole::Mover ? unit / speed : unit;
    }
    return total;
}

namespace {
float SumOf(const ConveyorBlockList& blocks, ConveyorBlockRole role) {
    float sum = 0.0f;
    for (const auto& handle : blocks)
        if (const BaseConveyorBlock* block = handle.Get(); block && RoleOf(*block) == role)
            sum += block->GetUnitDuration();
    return sum;
}
}  // namespace

float MoveTime(const ConveyorBlockList& blocks, float duration) {
    return duration - SumOf(blocks, ConveyorBlockRole::Waiter);
}

std::optional<float> SpeedForDuration(const ConveyorBlockList& blocks, float duration) {
    const float moveTime = MoveTime(blocks, duration);
    // Negated so that NaN is turned away along with zero and negative time.
    if (!(moveTime > 0.0f)) return std::nullopt;
    return SumOf(blocks, ConveyorBlockRole::Mover) / moveTime;
}

}  // namespace Corvanith::GameName
