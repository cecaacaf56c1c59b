#pragma once
// The calls the provider makes on the analytics service, behind an interface so that tests
// can watch them.

#include <optional>
#include <string>

#include "analytics/ServiceProgression.h"

namespace Corvanith::Analytics {

class IServiceAnalyticsWrapper {
public:
    virtual ~IServiceAnalyticsWrapper() = default;
    // Sets the service's user id and starts it.
    virtual void Instantiate(const std::optional<std::string>& customUserId) = 0;
    // Sends a progression event, with the score when there is one.
    virtual void SendProgressEvent(ServiceProgression status, const std::string& progress,
                                   std::optional<int> score) = 0;
    // Sends a design event, with the value when there is one.
    virtual void SendDesignEvent(const std::string& eventName, std::optional<float> eventValue) = 0;
};

}  // namespace Corvanith::Analytics
