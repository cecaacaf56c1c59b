#pragma once
// The analytics dispatcher: takes game events (started, completed, failed, custom), keeps them
// in a queue shared by every dispatcher until one is initialised, and publishes them on its
// subjects, to which the providers listen.

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analytics/AnalyticsSettings.h"
#include "analytics/IAnalyticsProvider.h"
#include "analytics/IServiceAnalyticsWrapper.h"
#include "engine/reactive/Subject.h"

namespace Corvanith::Analytics {

// A completed (success) or failed game, with its score when one was given.
struct GameFinishedEvent {
    std::string level;
    bool success = false;
    std::optional<float> score;
};

// A custom event with a value.
struct CustomValueEvent {
    std::string name;
    float value = 0.0f;
};

class AnalyticsManager {
public:
    // Creates the service provider unless the settings lack the Android keys; the keys are
    // only checked, never passed on.
    AnalyticsManager(const AnalyticsSettings& analyticsSettings,
                     std::shared_ptr<IServiceAnalyticsWrapper> serviceAnalyticsWrapper);
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    // Initialises every provider, then publishes the queued events in the order they were raised.
    void CorvanithInitialize(bool consent, const std::optional<std::string>& customUserId);
    // Turns the providers off when consent is false (they are left alone otherwise), then
    // publishes the queued events.
    void PublisherInitialize(bool consent);

    // A game started at this level ("game" when none).
    void OnGameStarted(const std::optional<std::string>& levelNumber);
    // A game completed at this level, without or with a score.
    void OnGameCompleted(const std::optional<std::string>& levelNumber);
    void OnGameCompleted(float score, const std::optional<std::string>& levelNumber);
    // A game failed at this level, without or with a score.
    void OnGameFailed(const std::optional<std::string>& levelNumber);
    void OnGameFailed(float score, const std::optional<std::string>& levelNumber);
    // A custom event, without or with a value.
    void OnCustomEvent(const std::string& eventName);
    void OnCustomEvent(const std::string& eventName, float eventValue);

    // The subjects the providers listen to.
    engine::Subject<std::string>& OnGameStartedEvent() { return _onGameStartedEvent; }
    engine::Subject<GameFinishedEvent>& OnGameFinishedEvent() { return _onGameFinishedEvent; }
    engine::Subject<CustomValueEvent>& OnCustomValueEvent() { return _onCustomValueEvent; }
    engine::Subject<std::string>& OnCustomEventSubject() { return _onCustomEvent; }

    // How many providers the dispatcher has.
    std::size_t ProviderCount() const { return _analyticsProviders.size(); }
    // Whether events are published at once.
    bool ProvidersInitialized() const { return _providersInitialized; }

    // How many events wait in the shared queue.
    static std::size_t QueuedEventCount() { return _queuedEvents.size(); }
    // Drops every waiting event (tests start from an empty queue).
    static void ClearQueuedEvents() { _queuedEvents.clear(); }

private:
    // One waiting event; it publishes into the subjects of the dispatcher that drains it, so a
    // queued event never refers to a dispatcher that may be gone by then.
    class QueuedEventWrapper {
    public:
        explicit QueuedEventWrapper(std::function<void(AnalyticsManager&)> action) : _action(std::move(action)) {}
        // Publishes the event through `dispatcher`.
        void Send(AnalyticsManager& dispatcher) const { _action(dispatcher); }

    private:
        std::function<void(AnalyticsManager&)> _action;
    };

    static constexpr const char* _noGameLevel = "game";

    static std::string LevelOrGame(const std::optional<std::string>& level);
    // Runs the action now when initialised, else queues it and logs the queuing line.
    void Dispatch(std::function<void(AnalyticsManager&)> action, const std::string& queuedName);
    void Finish(bool success, std::optional<float> score, const std::optional<std::string>& levelNumber);
    void SendQueuedEvents();
    void LogInfo(const std::string& message) const;

    engine::Subject<std::string> _onGameStartedEvent;
    engine::Subject<GameFinishedEvent> _onGameFinishedEvent;
    engine::Subject<CustomValueEvent> _onCustomValueEvent;
    engine::Subject<std::string> _onCustomEvent;
    // After the subjects, so the providers' subscriptions go first.
    std::vector<std::unique_ptr<IAnalyticsProvider>> _analyticsProviders;
    bool _loggingEnabled = false;
    bool _providersInitialized = false;

    static inline std::deque<QueuedEventWrapper> _queuedEvents;
};

}  // namespace Corvanith::Analytics
