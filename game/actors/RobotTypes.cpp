/*
 * Ties the strings "Robot", "RoboticArmBoxAnimator" and "DemoTruck" to their component classes in
 * the registry the caller passes in; nothing is kept here between calls.
 */
#include "game/actors/RobotTypes.h"

#include "engine/assets/FieldCodec.h"
#include "game/actors/DemoTruck.h"
#include "game/actors/Robot.h"
#include "game/actors/RoboticArmBoxAnimator.h"
#include "game/economy/StatManager.h"

namespace Corvanith::GameName {

void RegisterRobotTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<Robot>("Robot");
    registry.RegisterComponent<RoboticArmBoxAnimator>("RoboticArmBoxAnimator");
    registry.RegisterComponent<DemoTruck>("DemoTruck");
}

}  // namespace Corvanith::GameName
