/*
 * Adds the drone components to the registry for RegisterAllTypes. HelperBase is not among them:
 * its pure virtual methods mean it cannot be created on its own.
 */
#include "game/actors/DroneTypes.h"

#include "engine/assets/FieldCodec.h"
#include "game/actors/DroneBladeRotation.h"
#include "game/actors/DroneWobble.h"
#include "game/actors/HelperDrone.h"
#include "game/economy/GameManager.h"

namespace Corvanith::GameName {

void RegisterDroneTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<HelperDrone>("HelperDrone");
    registry.RegisterComponent<DroneBladeRotation>("DroneBladeRotation");
    registry.RegisterComponent<DroneWobble>("DroneWobble");
}

}  // namespace Corvanith::GameName
