/*
 * Passes the provider's calls on to one analytics service, kept by reference, where an optional
 * score or event value picks the service overload with or without it.
 */
#include "analytics/ServiceAnalyticsWrapper.h"

#include "analytics/AnalyticsService.h"

namespace Corvanith::Analytics {

// The wrapper does not own the service, so one passed in must outlive it.
ServiceAnalyticsWrapper::ServiceAnalyticsWrapper(AnalyticsService* service)
    : service_(service ? *service : AnalyticsService::Shared()) {}

void ServiceAnalyticsWrapper::Instantiate(const std::optional<std::string>& customUserId) {
    // An absent id clears any earlier one, as setting the SDK's id to null does.
    service_.SetCustomId(customUserId.value_or(std::string()));
    // Started only once the id is set.
    service_.Initialize();
}

void ServiceAnalyticsWrapper::SendProgressEvent(ServiceProgression status, const std::string& progress,
                                                std::optional<int> score) {
    // Tests for presence, not value: a score of 0 is still sent as a score.
    if (score)
        service_.AddProgressionEvent(status, progress, *score);
    else
        service_.AddProgressionEvent(status, progress);
}

void ServiceAnalyticsWrapper::SendDesignEvent(const std::string& eventName, std::optional<float> eventValue) {
    if (eventValue)
        service_.AddDesignEvent(eventName, *eventValue);
    else
        service_.AddDesignEvent(eventName);
}

}  // namespace Corvanith::Analytics
