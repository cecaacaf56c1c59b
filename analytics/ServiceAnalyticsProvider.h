#pragma once
// The provider of the outside analytics service: listens to the dispatcher's subjects and
// forwards each event to the service through its wrapper, until it is turned off for want of
// consent.

#include <memory>

#include "analytics/IAnalyticsProvider.h"
#include "analytics/IServiceAnalyticsWrapper.h"
#include "engine/core/Event.h"

namespace Corvanith::Analytics {

class AnalyticsManager;
struct GameFinishedEvent;
struct CustomValueEvent;

class ServiceAnalyticsProvider : public IAnalyticsProvider {
public:
    // Subscribes to the dispatcher's four subjects.
    ServiceAnalyticsProvider(AnalyticsManager& analyticsManager,
                             std::shared_ptr<IServiceAnalyticsWrapper> serviceAnalyticsWrapper, bool loggingEnabled);

    // With consent starts the service with the user id; without, unsubscribes for good.
    void Initialize(bool consent, const std::optional<std::string>& customUserId) override;
    // Whether the provider was turned off.
    bool IsDisabled() const { return _isDisabled; }

private:
    void RegisterEvents();
    void UnregisterEvents();
    void OnGameStarted(const std::string& level);
    void OnGameFinished(const GameFinishedEvent& finished);
    void OnCustomEvent(const std::string& name);
    void OnCustomEvent(const CustomValueEvent& event);
    void LogInfo(const std::string& message) const;

    std::shared_ptr<IServiceAnalyticsWrapper> _serviceAnalyticsWrapper;
    AnalyticsManager& _analyticsManager;
    engine::EventConnection _gameStartedSubscription;
    engine::EventConnection _gameFinishedSubscription;
    engine::EventConnection _customEventSubscription;
    engine::EventConnection _customValueEventSubscription;
    bool _isDisabled = false;
    bool _loggingEnabled = false;
};

// A score as the service takes it: truncated toward zero, clamped to the int range; a score
// that is not a number counts as none.
std::optional<int> ScoreForService(std::optional<float> score);

}  // namespace Corvanith::Analytics
