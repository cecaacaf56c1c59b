#include "game/actors/RobotTypes.h"

#include "engine/assets/FieldCodec.h"

namespace Corvanith::GameName {

void RegisterRobotTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace Corvanith::GameName
