/*
 * Game events become small actions that publish on this dispatcher's subjects: at once when either
 * initialise call has run, before that through a static queue shared by dispatchers. The
 * constructor adds the service provider, which subscribes itself, so an event travels from the
 * public method through Dispatch to a subject and on to the provider. Initialising settles consent
 * first, then sets the flag, then drains the queue.
 */
#include "analytics/AnalyticsManager.h"

#include "analytics/ServiceAnalyticsProvider.h"
#include "engine/log/Log.h"

namespace Corvanith::Analytics {

AnalyticsManager::AnalyticsManager(const AnalyticsSettings& analyticsSettings,
                                   std::shared_ptr<IServiceAnalyticsWrapper> serviceAnalyticsWrapper)
    : _loggingEnabled(analyticsSettings.LoggingEnabled()) {
    // The Android keys decide for every platform: the service reads its own keys, the
    // dispatcher only needs to know that the project has any.
    if (analyticsSettings.GetGameKey(Platform::Android).empty() ||
        analyticsSettings.GetSecretKey(Platform::Android).empty())
        return;
    // The provider subscribes to this object from its own constructor, which works here because
    // the subjects are declared before the provider list and already exist.
    _analyticsProviders.push_back(
        std::make_unique<ServiceAnalyticsProvider>(*this, std::move(serviceAnalyticsWrapper), _loggingEnabled));
}

AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::CorvanithInitialize(bool consent, const std::optional<std::string>& customUserId) {
    // Consent has to reach the providers before the drain below: one that is refused unsubscribes
    // here and so gets none of the waiting events.
    for (const auto& provider : _analyticsProviders) provider->Initialize(consent, customUserId);
    _providersInitialized = true;
    LogInfo("CORVANITH ANALYTICS: Tracking pending events: " + std::to_string(_queuedEvents.size()));
    SendQueuedEvents();
}

void AnalyticsManager::PublisherInitialize(bool consent) {
    if (!consent)
        for (const auto& provider : _analyticsProviders) provider->Initialize(false, std::nullopt);
    _providersInitialized = true;
    // Drained even after a refusal, so waiting events leave the shared queue without reaching a
    // provider that was turned off.
    SendQueuedEvents();
}

void AnalyticsManager::SendQueuedEvents() {
    // Taken off the front before it runs: an event raised by a subscriber meanwhile is
    // published at once, and a second drain from inside never sees this one again.
    while (!_queuedEvents.empty()) {
        QueuedEventWrapper next = std::move(_queuedEvents.front());
        _queuedEvents.pop_front();
        next.Send(*this);
    }
}

std::string AnalyticsManager::LevelOrGame(const std::optional<std::string>& level) {
    return level ? *level : std::string(_noGameLevel);
}

void AnalyticsManager::Dispatch(std::function<void(AnalyticsManager&)> action, const std::string& queuedName) {
    if (_providersInitialized) {
        action(*this);
        return;
    }
    _queuedEvents.emplace_back(std::move(action));
    LogInfo("CORVANITH ANALYTICS: Providers not initialized. Queuing event " + queuedName);
}

void AnalyticsManager::OnGameStarted(const std::optional<std::string>& levelNumber) {
    // The level is copied into the action because the caller's reference may be gone when a queued
    // action runs.
    Dispatch([levelNumber](AnalyticsManager& d) { d._onGameStartedEvent.OnNext(LevelOrGame(levelNumber)); },
             "GameStarted");
}

// Completed and failed games share this path: OnGameFailed(12.5f, "3") publishes level "3",
// success false, score 12.5. A missing score stays empty, so it differs from a score of 0.
void AnalyticsManager::Finish(bool success, std::optional<float> score, const std::optional<std::string>& levelNumber) {
    Dispatch(
        [=](AnalyticsManager& d) {
            d._onGameFinishedEvent.OnNext(GameFinishedEvent{LevelOrGame(levelNumber), success, score});
        },
        "GameFinished");
}

void AnalyticsManager::OnGameCompleted(const std::optional<std::string>& levelNumber) {
    Finish(true, std::nullopt, levelNumber);
}

void AnalyticsManager::OnGameCompleted(float score, const std::optional<std::string>& levelNumber) {
    Finish(true, score, levelNumber);
}

void AnalyticsManager::OnGameFailed(const std::optional<std::string>& levelNumber) {
    Finish(false, std::nullopt, levelNumber);
}

void AnalyticsManager::OnGameFailed(float score, const std::optional<std::string>& levelNumber) {
    Finish(false, score, levelNumber);
}

void AnalyticsManager::OnCustomEvent(const std::string& eventName) {
    Dispatch([eventName](AnalyticsManager& d) { d._onCustomEvent.OnNext(eventName); }, eventName);
}

void AnalyticsManager::OnCustomEvent(const std::string& eventName, float eventValue) {
    // Valued events have a subject of their own; listeners of the plain custom event subject do
    // not get them.
    Dispatch(
        [eventName, eventValue](AnalyticsManager& d) {
            d._onCustomValueEvent.OnNext(CustomValueEvent{eventName, eventValue});
        },
        eventName);
}

void AnalyticsManager::LogInfo(const std::string& message) const {
    if (_loggingEnabled) engine::Log::Info(message);
}

}  // namespace Corvanith::Analytics
