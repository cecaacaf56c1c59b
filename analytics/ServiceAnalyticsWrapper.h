#pragma once
// The wrapper over the analytics service's SDK that the provider talks to.

#include "analytics/IServiceAnalyticsWrapper.h"

namespace Corvanith::Analytics {

class AnalyticsService;

class ServiceAnalyticsWrapper : public IServiceAnalyticsWrapper {
public:
    // Talks to `service` (the game's shared one when null).
    explicit ServiceAnalyticsWrapper(AnalyticsService* service = nullptr);

    // Sets the service's custom user id and starts it.
    void Instantiate(const std::optional<std::string>& customUserId) override;
    // Sends a progression event, with the score when there is one.
    void SendProgressEvent(ServiceProgression status, const std::string& progress, std::optional<int> score) override;
    // Sends a design event, with the value when there is one.
    void SendDesignEvent(const std::string& eventName, std::optional<float> eventValue) override;

private:
    AnalyticsService& service_;
};

}  // namespace Corvanith::Analytics
