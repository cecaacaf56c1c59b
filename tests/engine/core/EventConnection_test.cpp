/*
 * Checks the handle returned by Event::Connect, which ties a listener's registration to the
 * handle's lifetime. The tests end that registration from the handle's side, by destroying,
 * disconnecting or reassigning it, and from the event's side, by Remove, Clear or destruction.
 * Listeners write to captured locals, so a later Raise shows whether they were still registered.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {
namespace {

TEST(EventConnectionTest, RemovesListenerWhenDestroyed) {
    Event<int> event;
    int sum = 0;
    {
        EventConnection connection = event.Connect([&](int n) { sum += n; });
        EXPECT_TRUE(connection.Connected());
        EXPECT_NE(connection.Id(), 0u);
        event.Raise(2);
    }
    EXPECT_FALSE(event.HasListeners());
    event.Raise(5);
    EXPECT_EQ(sum, 2);
}

TEST(EventConnectionTest, DisconnectIsIdempotentAndLeavesOtherListeners) {
    Event<> event;
    int kept = 0;
    int dropped = 0;
    event.Add([&] { ++kept; });
    EventConnection connection = event.Connect([&] { ++dropped; });

    connection.Disconnect();
    connection.Disconnect();
    EXPECT_FALSE(connection.Connected());
    // A disconnected handle gives id 0, which Event does not hand out for a registered listener.
    EXPECT_EQ(connection.Id(), 0u);
    event.Raise();
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(dropped, 0);
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(EventConnectionTest, MoveTransfersOwnershipAndAssignmentDropsOldListener) {
    Event<> event;
    std::vector<char> trace;
    EventConnection a = event.Connect([&] { trace.push_back('a'); });
    EventConnection moved = std::move(a);
    EXPECT_FALSE(a.Connected());  // NOLINT(bugprone-use-after-move): moved-from state is specified.
    EXPECT_TRUE(moved.Connected());

    EventConnection b = event.Connect([&] { trace.push_back('b'); });
    moved = std::move(b);  // Drops 'a', now owns 'b'.
    event.Raise();
    EXPECT_EQ(trace, (std::vector<char>{'b'}));

    // Assigning an empty handle releases the listener already owned, here 'b'.
    moved = EventConnection();
    EXPECT_FALSE(event.HasListeners());
}

TEST(EventConnectionTest, OutlivingItsEventIsSafe) {
    EventConnection connection;
    {
        Event<int> event;
        connection = event.Connect([](int) {});
        EXPECT_TRUE(connection.Connected());
    }
    EXPECT_FALSE(connection.Connected());
    connection.Disconnect();  // Must not touch the destroyed event.
}

TEST(EventConnectionTest, ReportsDisconnectedAfterRemoveOrClear) {
    Event<> event;
    EventConnection removed = event.Connect([] {});
    EventConnection cleared = event.Connect([] {});
    // The listener goes away without the handle taking part, so Connected has to reflect the
    // event's current listeners and not a flag set by Connect.
    event.Remove(removed.Id());
    EXPECT_FALSE(removed.Connected());
    EXPECT_TRUE(cleared.Connected());
    event.Clear();
    EXPECT_FALSE(cleared.Connected());
}

TEST(EventConnectionTest, FollowsAMovedEvent) {
    Event<> source;
    int calls = 0;
    EventConnection connection = source.Connect([&] { ++calls; });
    // The handle must follow the listeners to their new event; tied to the address of source, it
    // could not disconnect from target.
    Event<> target = std::move(source);
    target.Raise();
    EXPECT_EQ(calls, 1);
    connection.Disconnect();
    EXPECT_FALSE(target.HasListeners());
}

TEST(EventConnectionTest, DisconnectDuringRaiseTakesEffectNextRaise) {
    Event<> event;
    std::vector<char> trace;
    // Declared before the first listener, which captures it by reference, and filled afterwards.
    // The first raise gives f, l although the handle is reset in between; the second gives only f,
    // and its reset finds the optional empty.
    std::optional<EventConnection> later;
    EventConnection first = event.Connect([&] {
        trace.push_back('f');
        later.reset();
    });
    later = event.Connect([&] { trace.push_back('l'); });

    event.Raise();
    event.Raise();
    EXPECT_EQ(trace, (std::vector<char>{'f', 'l', 'f'}));
}

}  // namespace
}  // namespace engine
