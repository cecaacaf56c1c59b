/*
 * Binds the tutorial's component classes to the names they are registered under: the controller,
 * the arrow and the concrete steps.
 */
#include "game/tutorial/TutorialTypes.h"

#include "engine/assets/FieldCodec.h"
#include "game/tutorial/AreaFTUE.h"
#include "game/tutorial/Arrow.h"
#include "game/tutorial/DropZoneFTUE.h"
#include "game/tutorial/FTUEController.h"
#include "game/tutorial/FTUEMoney.h"
#include "game/tutorial/GeneratorFTUE.h"
#include "game/tutorial/LockedGeneratorFTUE.h"
#include "game/tutorial/LockedUpgradeZoneFTUE.h"
#include "game/tutorial/OffloadAreaFTUE.h"
#include "game/tutorial/UpgradeZoneFTUE.h"

namespace Corvanith::GameName {

// Each string repeats its class name exactly, and a new step class needs a line here as well as
// its include above. EventDrivenFTUE and FTUEBaseItem, which steps derive from, are not registered
// themselves.
void RegisterTutorialTypes(engine::TypeRegistry& registry) {
    registry.RegisterComponent<FTUEController>("FTUEController");
    registry.RegisterComponent<Arrow>("Arrow");
    registry.RegisterComponent<FTUEMoney>("FTUEMoney");
    registry.RegisterComponent<GeneratorFTUE>("GeneratorFTUE");
    registry.RegisterComponent<DropZoneFTUE>("DropZoneFTUE");
    registry.RegisterComponent<OffloadAreaFTUE>("OffloadAreaFTUE");
    registry.RegisterComponent<AreaFTUE>("AreaFTUE");
    registry.RegisterComponent<UpgradeZoneFTUE>("UpgradeZoneFTUE");
    registry.RegisterComponent<LockedGeneratorFTUE>("LockedGeneratorFTUE");
    registry.RegisterComponent<LockedUpgradeZoneFTUE>("LockedUpgradeZoneFTUE");
}

}  // namespace Corvanith::GameName
