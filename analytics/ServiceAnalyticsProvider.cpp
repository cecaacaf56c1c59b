/*
 * Passes the dispatcher's events to the analytics service. The constructor subscribes one handler
 * to each of four subjects, and every handler drops the event when the provider is disabled or has
 * no wrapper, then logs and calls the wrapper. Initialize either starts the service or, without
 * consent, sets the disabled flag and disconnects all four. Game events go out as progression
 * events, custom ones as design events.
 */
#include "analytics/ServiceAnalyticsProvider.h"

#include <cmath>
#include <limits>

#include "analytics/AnalyticsManager.h"
#include "engine/log/Log.h"

namespace Corvanith::Analytics {
namespace {

constexpr const char* Prefix = "CORVANITH ANALYTICS | [ServiceAnalyticsProvider]: ";

}  // namespace

// The fraction is dropped toward zero: 12.9 becomes 12, -12.9 becomes -12, and 3e9 or infinity
// ends at 2147483647.
std::optional<int> ScoreForService(std::optional<float> score) {
    if (!score || std::isnan(*score)) return std::nullopt;
    // Converting a float outside the int range is undefined, so the ends are clamped first.
    constexpr double lowest = std::numeric_limits<int>::min();
    // Held as double because a float cannot represent 2147483647 and would round it up to
    // 2147483648.
    constexpr double highest = std::numeric_limits<int>::max();
    const double truncated = std::trunc(static_cast<double>(*score));
    if (truncated <= lowest) return std::numeric_limits<int>::min();
    if (truncated >= highest) return std::numeric_limits<int>::max();
    return static_cast<int>(truncated);
}

ServiceAnalyticsProvider::ServiceAnalyticsProvider(AnalyticsManager& analyticsManager,
                                                   std::shared_ptr<IServiceAnalyticsWrapper> serviceAnalyticsWrapper,
                                                   bool loggingEnabled)
    : _serviceAnalyticsWrapper(std::move(serviceAnalyticsWrapper)),
      _analyticsManager(analyticsManager),
      _loggingEnabled(loggingEnabled) {
    // Called last, when the wrapper and flags the handlers read are set. The handlers capture
    // this, so the provider has to stay at one address while subscribed.
    RegisterEvents();
}

void ServiceAnalyticsProvider::RegisterEvents() {
    _gameStartedSubscription =
        _analyticsManager.OnGameStartedEvent().Subscribe([this](const std::string& level) { OnGameStarted(level); });
    _gameFinishedSubscription = _analyticsManager.OnGameFinishedEvent().Subscribe(
        [this](const GameFinishedEvent& finished) { OnGameFinished(finished); });
    _customEventSubscription =
        _analyticsManager.OnCustomEventSubject().Subscribe([this](const std::string& name) { OnCustomEvent(name); });
    _customValueEventSubscription = _analyticsManager.OnCustomValueEvent().Subscribe(
        [this](const CustomValueEvent& event) { OnCustomEvent(event); });
}

void ServiceAnalyticsProvider::UnregisterEvents() {
    _gameStartedSubscription.Disconnect();
    _gameFinishedSubscription.Disconnect();
    _customEventSubscription.Disconnect();
    _customValueEventSubscription.Disconnect();
}

void ServiceAnalyticsProvider::Initialize(bool consent, const std::optional<std::string>& customUserId) {
    if (!consent) {
        // Nothing sets this back, so a handler called after the refusal still returns early,
        // whatever the state of its connection.
        _isDisabled = true;
        UnregisterEvents();
        return;
    }
    if (_serviceAnalyticsWrapper) _serviceAnalyticsWrapper->Instantiate(customUserId);
    LogInfo("ServiceAnalytics Initialized");
}

void ServiceAnalyticsProvider::OnGameStarted(const std::string& level) {
    if (_isDisabled || !_serviceAnalyticsWrapper) return;
    LogInfo("Sending event GameStarted");
    _serviceAnalyticsWrapper->SendProgressEvent(ServiceProgression::Start, level, std::nullopt);
}

void ServiceAnalyticsProvider::OnGameFinished(const GameFinishedEvent& finished) {
    if (_isDisabled || !_serviceAnalyticsWrapper) return;
    LogInfo("Sending event GameFinished");
    // A completed game with score 12.9 goes out as Complete with 12; a missing or NaN score goes
    // out as none.
    _serviceAnalyticsWrapper->SendProgressEvent(finished.success ? ServiceProgression::Complete
                                                                 : ServiceProgression::Fail,
                                                finished.level, ScoreForService(finished.score));
}

void ServiceAnalyticsProvider::OnCustomEvent(const std::string& name) {
    if (_isDisabled || !_serviceAnalyticsWrapper) return;
    LogInfo("Sending event " + name);
    // A plain event passes nullopt, which keeps it apart from one with the value 0.
    _serviceAnalyticsWrapper->SendDesignEvent(name, std::nullopt);
}

void ServiceAnalyticsProvider::OnCustomEvent(const CustomValueEvent& event) {
    if (_isDisabled || !_serviceAnalyticsWrapper) return;
    LogInfo("Sending event " + event.name);
    _serviceAnalyticsWrapper->SendDesignEvent(event.name, event.value);
}

void ServiceAnalyticsProvider::LogInfo(const std::string& message) const {
    if (_loggingEnabled) engine::Log::Info(Prefix + message);
}

}  // namespace Corvanith::Analytics
