/*
 * Makes the two analytics assets known to the engine's type registry; the names are string
 * literals, so renaming a class does not change them.
 */
#include "analytics/AnalyticsTypes.h"

#include "analytics/AnalyticsSettings.h"
#include "analytics/IdfaAuthorizationInfoContainer.h"
#include "engine/assets/FieldCodec.h"

namespace Corvanith::Analytics {

void RegisterAnalyticsTypes(engine::TypeRegistry& registry) {
    registry.RegisterAsset<AnalyticsSettings>("AnalyticsSettings");
    registry.RegisterAsset<IdfaAuthorizationInfoContainer>("IdfaAuthorizationInfoContainer");
}

}  // namespace Corvanith::Analytics
