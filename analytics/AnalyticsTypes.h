#pragma once
// Registers the analytics package's settings assets.

namespace engine {
class TypeRegistry;
}

namespace Corvanith::Analytics {
// Registers AnalyticsSettings and IdfaAuthorizationInfoContainer under their class names.
void RegisterAnalyticsTypes(engine::TypeRegistry& registry);
}  // namespace Corvanith::Analytics
