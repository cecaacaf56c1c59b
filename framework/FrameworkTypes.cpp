/*
 * Binds the framework's two component types and two asset types to names in the engine's registry.
 */
#include "framework/FrameworkTypes.h"

#include "engine/assets/FieldCodec.h"
#include "framework/antipattern/OnlyOneInstanceOfThisObject.h"
#include "framework/bootstrap/LoadGameScene.h"
#include "framework/build/TempIconContainer.h"
#include "framework/utils/BuildNumberContainer.h"

namespace Corvanith::Lite {

void RegisterFrameworkTypes(engine::TypeRegistry& registry) {
    // Each name is a literal, not derived from the class, so renaming a class leaves its
    // registered name as it was.
    registry.RegisterComponent<Bootstrap::LoadGameScene>("LoadGameScene");
    registry.RegisterComponent<AntiPattern::OnlyOneInstanceOfThisObject>("OnlyOneInstanceOfThisObject");
    registry.RegisterAsset<Utils::BuildNumberContainer>("BuildNumberContainer");
    registry.RegisterAsset<Build::TempIconContainer>("TempIconContainer");
}

}  // namespace Corvanith::Lite
