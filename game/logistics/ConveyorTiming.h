#pragma once
// How a belt's blocks add up to its duration and speed. Moving blocks (MoverBlock, by exact
// class) count their length over the belt speed; every other block counts its unit duration
// as seconds, which includes the length of a SpawningMoverBlock. Missing blocks are skipped.

#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "game/logistics/BaseConveyorBlock.h"

namespace Corvanith::GameName {

// The kinds of block the belt treats apart, told by exact class.
enum class ConveyorBlockRole { Other, Mover, Waiter };

ConveyorBlockRole RoleOf(const BaseConveyorBlock& block);

using ConveyorBlockList = std::vector<engine::Handle<BaseConveyorBlock>>;

// Seconds an item spends on a belt of these blocks at that speed.
float TotalDuration(const ConveyorBlockList& blocks, float speed);

// The speed at which the moving blocks' lengths fit into what `duration` leaves after the
// waiting blocks; empty when nothing is left (see MoveTime).
std::optional<float> SpeedForDuration(const ConveyorBlockList& blocks, float duration);

// `duration` minus the waiting blocks' time: what is left for movement.
float MoveTime(const ConveyorBlockList& blocks, float duration);

}  // namespace Corvanith::GameName
