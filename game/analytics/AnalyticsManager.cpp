/*
 * Hands the component's Start on to the shared analytics service's Initialize.
 */
#include "game/analytics/AnalyticsManager.h"

#include "analytics/AnalyticsService.h"

namespace Corvanith::GameName {

void AnalyticsManager::Start() { Analytics::AnalyticsService::Shared().Initialize(); }

}  // namespace Corvanith::GameName
