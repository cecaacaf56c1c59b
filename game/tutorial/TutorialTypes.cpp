#include "game/tutorial/TutorialTypes.h"

#include "engine/assets/FieldCodec.h"
#include "game/tutorial/FTUEController.h"

namespace Corvanith::GameName {

void RegisterTutorialTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<FTUEController>("FTUEController");
}

}  // namespace Corvanith::GameName
