#include "framework/FrameworkTypes.h"

#include "engine/assets/FieldCodec.h"
#include "framework/bootstrap/LoadGameScene.h"

namespace Corvanith::Lite {

void RegisterFrameworkTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<Bootstrap::LoadGameScene>("LoadGameScene");
}

}  // namespace Corvanith::Lite
