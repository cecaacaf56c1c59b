#include "game/actors/TruckTypes.h"

#include "engine/assets/FieldCodec.h"

namespace Corvanith::GameName {

void RegisterTruckTypes(engine::TypeRegistry& /*registry*/) {}

}  // namespace Corvanith::GameName
