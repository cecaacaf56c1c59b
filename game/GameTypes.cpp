#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/assets/FieldCodec.h"
#include "framework/FrameworkTypes.h"

namespace Corvanith::GameName {

void RegisterAllTypes(engine::TypeRegistry& registry) {
    engine::RegisterEngineTypes(registry);
    Lite::RegisterFrameworkTypes(registry);
}

}  // namespace Corvanith::GameName
