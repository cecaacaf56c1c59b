// The analytics dispatcher: events wait in the shared queue until initialisation, are flushed
// in raise order after the providers start, and go out at once afterwards; consent, settings
// without keys and scores.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "analytics/ServiceAnalyticsProvider.h"
#include "analytics/support/DispatcherFixture.h"
#include "engine/log/ScopedLogCapture.h"

namespace analyticstest {
namespace {

using Calls = std::vector<std::string>;

// The messages of the captured records, in order.
std::vector<std::string> Messages(const engine::ScopedLogCapture& log) {
    std::vector<std::string> out;
    for (const auto& record : log.Records()) out.push_back(record.message);
    return out;
}

TEST_F(DispatcherTest, QueuedEventsAreSentInRaiseOrderAfterTheProviderStarts) {
    auto dispatcher = Dispatcher();
    engine::ScopedLogCapture log;
    dispatcher->OnGameStarted("3");
    dispatcher->OnCustomEvent("x", 2.5f);
    // With no level and a score of 7.9, this arrives below as "progress Fail game 7": the missing
    // level is sent as "game" and the score loses its fraction.
    dispatcher->OnGameFailed(7.9f, std::nullopt);
    EXPECT_TRUE(wrapper->calls.empty()) << "nothing is sent before initialisation";
    EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 3u);

    // The three queued events are sent inside this call. The wrapper must see the start first, so
    // "instantiate user-1" leads the list and the events follow in the order they were raised.
    dispatcher->CorvanithInitialize(true, "user-1");
    EXPECT_EQ(wrapper->calls,
              (Calls{"instantiate user-1", "progress Start 3", "design x 2.500000", "progress Fail game 7"}));
    EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 0u);
    // Comparing the whole list fixes the order as well as the text: three queuing lines, the
    // provider's start, the pending count, then one line for each event sent.
    EXPECT_EQ(Messages(log), (std::vector<std::string>{
                                 "CORVANITH ANALYTICS: Providers not initialized. Queuing event GameStarted",
                                 "CORVANITH ANALYTICS: Providers not initialized. Queuing event x",
                                 "CORVANITH ANALYTICS: Providers not initialized. Queuing event GameFinished",
                                 "CORVANITH ANALYTICS | [ServiceAnalyticsProvider]: ServiceAnalytics Initialized",
                                 "CORVANITH ANALYTICS: Tracking pending events: 3",
                                 "CORVANITH ANALYTICS | [ServiceAnalyticsProvider]: Sending event GameStarted",
                                 "CORVANITH ANALYTICS | [ServiceAnalyticsProvider]: Sending event x",
                                 "CORVANITH ANALYTICS | [ServiceAnalyticsProvider]: Sending event GameFinished",
                             }));
    for (const auto& record : log.Records()) EXPECT_EQ(record.level, engine::LogLevel::Info) << record.message;
}

// One operation and its two traces: sent is the call the wrapper should record, and logged is the
// event name in the log line. They differ because completing and failing a game are both logged as
// GameFinished, while the wrapper sees Complete or Fail.
struct ImmediateCase {
    const char* name;
    std::function<void(AnalyticsManager&)> raise;
    const char* sent;
    const char* logged;
};

TEST_F(DispatcherTest, AfterInitialisationEachOperationIsSentAtOnce) {
    // Scores are cut toward zero, so 12.9 is sent as 12 and -3.7 as -3, while the value of a
    // custom event stays a float, so 40 is sent as 40.000000. A missing level becomes "game".
    const ImmediateCase cases[] = {
        {"started", [](AnalyticsManager& d) { d.OnGameStarted("L2"); }, "progress Start L2", "GameStarted"},
        {"started without level", [](AnalyticsManager& d) { d.OnGameStarted(std::nullopt); }, "progress Start game",
         "GameStarted"},
        {"completed", [](AnalyticsManager& d) { d.OnGameCompleted("L1"); }, "progress Complete L1", "GameFinished"},
        {"completed with score", [](AnalyticsManager& d) { d.OnGameCompleted(12.9f, "L1"); }, "progress Complete L1 12",
         "GameFinished"},
        {"failed without level", [](AnalyticsManager& d) { d.OnGameFailed(std::nullopt); }, "progress Fail game",
         "GameFinished"},
        {"failed with negative score", [](AnalyticsManager& d) { d.OnGameFailed(-3.7f, "L4"); }, "progress Fail L4 -3",
         "GameFinished"},
        {"custom", [](AnalyticsManager& d) { d.OnCustomEvent("opened_shop"); }, "design opened_shop", "opened_shop"},
        {"custom with value", [](AnalyticsManager& d) { d.OnCustomEvent("spent", 40.0f); }, "design spent 40.000000",
         "spent"},
    };
    auto dispatcher = Dispatcher();
    dispatcher->CorvanithInitialize(true, std::nullopt);
    for (const ImmediateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one dispatcher, so earlier calls, including the one that started the
        // provider, are cleared before each case. The log capture is new on each pass for the same
        // reason.
        wrapper->calls.clear();
        engine::ScopedLogCapture log;
        c.raise(*dispatcher);
        // Comparing with a list of one entry also fails if the operation is sent twice.
        EXPECT_EQ(wrapper->calls, Calls{c.sent});
        EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 0u);
        EXPECT_EQ(Messages(log),
                  std::vector<std::string>{
                      std::string("CORVANITH ANALYTICS | [ServiceAnalyticsProvider]: Sending event ") + c.logged});
    }
}

// The handler runs while the first of two queued events is being sent and raises a third. That one
// lands between "progress Start 1" and "progress Complete 1", which shows that it is sent directly
// and does not join the end of the queue.
TEST_F(DispatcherTest, AnEventRaisedWhileTheQueueDrainsGoesOutAtOnce) {
    auto dispatcher = Dispatcher();
    bool reacted = false;
    auto reaction = dispatcher->OnGameStartedEvent().Subscribe([&](const std::string&) {
        // std::exchange sets the flag and returns its old value, so only the first notification
        // raises the extra event.
        if (std::exchange(reacted, true)) return;
        dispatcher->OnCustomEvent("reaction");
    });
    dispatcher->OnGameStarted("1");
    dispatcher->OnGameCompleted("1");
    dispatcher->CorvanithInitialize(true, "u");
    EXPECT_EQ(wrapper->calls, (Calls{"instantiate u", "progress Start 1", "design reaction", "progress Complete 1"}));
    EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 0u);
}

TEST_F(DispatcherTest, TheQueueIsSharedAndDrainedByTheFirstDispatcherInitialised) {
    // The second dispatcher gets its own recording wrapper, so the test can tell which dispatcher
    // delivered an event.
    auto second = std::make_shared<RecordingWrapper>();
    auto first = Dispatcher();
    first->OnGameStarted("from-first");
    auto secondDispatcher = std::make_unique<AnalyticsManager>(*Settings(), second);
    secondDispatcher->OnCustomEvent("from-second");
    EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 2u);

    first.reset();  // a queued event must not need the dispatcher that raised it
    secondDispatcher->CorvanithInitialize(true, "s");
    EXPECT_EQ(second->calls, (Calls{"instantiate s", "progress Start from-first", "design from-second"}));
    // The event raised on the first dispatcher went out through the second one's wrapper, so the
    // fixture's wrapper has recorded nothing.
    EXPECT_TRUE(wrapper->calls.empty());

    auto third = Dispatcher();
    // The earlier drain left the queue empty, so the count of 1 is this event alone. Initialising
    // one dispatcher does not switch the others to direct sending.
    third->OnGameStarted("later");
    EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 1u) << "a dispatcher not yet initialised still queues";
}

// Both ways of initialising are tried without consent. One event is queued before the call and one
// raised after it, so losing the queue and losing later events are both covered.
TEST_F(DispatcherTest, WithoutConsentTheProviderIsOffAndEventsAreLost) {
    using Init = std::function<void(AnalyticsManager&)>;
    const std::pair<const char*, Init> cases[] = {
        {"CorvanithInitialize", [](AnalyticsManager& d) { d.CorvanithInitialize(false, "u"); }},
        {"PublisherInitialize", [](AnalyticsManager& d) { d.PublisherInitialize(false); }},
    };
    for (const auto& [name, initialise] : cases) {
        SCOPED_TRACE(name);
        wrapper->calls.clear();
        auto dispatcher = Dispatcher();
        dispatcher->OnGameStarted("1");
        engine::ScopedLogCapture log;
        initialise(*dispatcher);
        dispatcher->OnCustomEvent("after");
        EXPECT_TRUE(wrapper->calls.empty()) << "neither started nor sent";
        EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 0u) << "the queue is drained into nobody";
        EXPECT_FALSE(log.Contains("Initialized"));
        EXPECT_FALSE(dispatcher->OnGameStartedEvent().HasObservers()) << "the provider unsubscribed";
    }
}

TEST_F(DispatcherTest, PublisherInitialiseWithConsentForwardsWithoutStartingTheService) {
    auto dispatcher = Dispatcher();
    dispatcher->OnGameStarted("1");
    engine::ScopedLogCapture log;
    dispatcher->PublisherInitialize(true);
    dispatcher->OnGameCompleted(5.0f, "1");
    EXPECT_EQ(wrapper->calls, (Calls{"progress Start 1", "progress Complete 1 5"}));
    EXPECT_FALSE(log.Contains("Tracking pending events")) << "only CorvanithInitialize reports the queue";
    EXPECT_FALSE(log.Contains("Initialized"));
}

// The keys are listed as Android game, Android secret, iOS game, iOS secret; those left out keep
// the defaults of SettingsKeys.
struct NoProviderCase {
    const char* name;
    SettingsKeys keys;
};

// The provider needs both Android keys. One that is "ignore", empty or null is enough to leave it
// out, and iOS keys do not make up for it.
TEST_F(DispatcherTest, SettingsWithoutUsableAndroidKeysCreateNoProvider) {
    const NoProviderCase cases[] = {
        {"both ignore", {"ignore", "ignore"}},
        {"game key ignore", {"ignore", "s"}},
        {"secret key empty", {"g", ""}},
        {"secret key absent", {"g", nullptr}},
        {"only iOS keys", {"ignore", "ignore", "ig", "is"}},
    };
    for (const NoProviderCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto dispatcher = Dispatcher(c.keys);
        EXPECT_EQ(dispatcher->ProviderCount(), 0u);
    }
    AnalyticsManager defaults(AnalyticsSettings{}, wrapper);
    EXPECT_EQ(defaults.ProviderCount(), 0u) << "default settings";
    // Even with no provider to receive it, the queued event must leave the shared queue at
    // initialisation, or it would wait there for another dispatcher.
    defaults.OnGameStarted("1");
    defaults.CorvanithInitialize(true, "u");
    defaults.OnCustomEvent("after");
    EXPECT_TRUE(wrapper->calls.empty());
    EXPECT_EQ(AnalyticsManager::QueuedEventCount(), 0u);

    EXPECT_EQ(Dispatcher({"g", "s", "ignore", "ignore"})->ProviderCount(), 1u) << "Android keys alone suffice";
}

TEST_F(DispatcherTest, WithLoggingOffNothingIsLogged) {
    SettingsKeys keys;
    keys.logging = false;
    auto dispatcher = Dispatcher(keys);
    engine::ScopedLogCapture log;
    dispatcher->OnGameStarted("1");
    dispatcher->OnCustomEvent("x", 1.0f);
    dispatcher->CorvanithInitialize(true, "u");
    dispatcher->OnGameFailed("1");
    // The four calls are the provider's start, the two queued events and the failure raised after
    // initialisation.
    EXPECT_EQ(wrapper->calls.size(), 4u) << "the events still go out";
    EXPECT_EQ(log.Count(), 0u);
}

TEST(AnalyticsScoreTest, ScoresAreTruncatedTowardZeroAndKeptInRange) {
    const std::pair<std::optional<float>, std::optional<int>> cases[] = {
        {12.9f, 12},
        {-3.7f, -3},
        {0.99f, 0},
        {-0.5f, 0},
        {7.0f, 7},
        {1e20f, std::numeric_limits<int>::max()},
        {-1e20f, std::numeric_limits<int>::min()},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()},
        {std::nanf(""), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [score, expected] : cases) {
        SCOPED_TRACE(score ? std::to_string(*score) : "none");
        EXPECT_EQ(ScoreForService(score), expected);
    }
}

}  // namespace
}  // namespace analyticstest
