#include "game/actors/DroneTypes.h"

#include "engine/assets/FieldCodec.h"

namespace Corvanith::GameName {

void RegisterDroneTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace Corvanith::GameName
