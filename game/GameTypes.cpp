#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/assets/FieldCodec.h"
#include "framework/FrameworkTypes.h"
#include "game/data/ItemDatabase.h"
#include "game/data/StatDatabase.h"

namespace Corvanith::GameName {

void RegisterAllTypes(engine::TypeRegistry& registry) {
    engine::RegisterEngineTypes(registry);
    Lite::RegisterFrameworkTypes(registry);
    registry.RegisterAsset<ItemDatabase>("ItemDatabase");
    registry.RegisterAsset<StatDatabase>("StatDatabase");
}

}  // namespace Corvanith::GameName
