/*
 * Checks Event as a list of callbacks called in the order they were added and removed by the id
 * that Add returns. Listeners write to captured locals, which the tests compare after Raise.
 * Several listeners change, raise or destroy the event from inside a call. The rule they share is
 * that a raise works on the listeners present when it began, and changes show from the next raise,
 * including a nested one.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

using Trace = std::vector<std::string>;

TEST(EventTest, CallsListenersInOrderAddedWithArguments) {
    Event<int, const std::string&> event;
    Trace trace;
    const ListenerId a = event.Add([&](int n, const std::string& s) { trace.push_back("a" + std::to_string(n) + s); });
    const ListenerId b = event.Add([&](int n, const std::string& s) { trace.push_back("b" + std::to_string(n) + s); });
    const ListenerId c = event.Add([&](int n, const std::string& s) { trace.push_back("c" + std::to_string(n) + s); });

    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);

    event.Raise(1, "x");
    EXPECT_EQ(trace, (Trace{"a1x", "b1x", "c1x"}));

    trace.clear();
    EXPECT_TRUE(event.Remove(b));
    EXPECT_FALSE(event.Remove(b));
    // 0 is never a valid id, so removing it finds nothing.
    EXPECT_FALSE(event.Remove(0));
    event.Raise(2, "y");
    EXPECT_EQ(trace, (Trace{"a2y", "c2y"}));
}

TEST(EventTest, CountsListenersAndClears) {
    Event<> event;
    EXPECT_FALSE(event.HasListeners());
    EXPECT_EQ(event.ListenerCount(), 0u);
    event.Raise();  // Raising with nobody listening is fine.

    int calls = 0;
    event.Add([&] { ++calls; });
    event.Add([&] { ++calls; });
    EXPECT_TRUE(event.HasListeners());
    EXPECT_EQ(event.ListenerCount(), 2u);

    event.Clear();
    EXPECT_FALSE(event.HasListeners());
    event.Raise();
    EXPECT_EQ(calls, 0);

    // The 0 returned tells the caller that nothing was registered; calling an empty std::function
    // would throw std::bad_function_call.
    EXPECT_EQ(event.Add(std::function<void()>{}), 0u);  // Empty functions are refused.
    EXPECT_FALSE(event.HasListeners());
}

TEST(EventTest, SameCallableAddedTwiceIsCalledTwiceAndRemovedSeparately) {
    Event<> event;
    int calls = 0;
    auto listener = [&] { ++calls; };
    // Each Add makes its own entry with its own id, so removing the first leaves the second: two
    // calls from the first raise and one more from the next make 3.
    const ListenerId first = event.Add(listener);
    event.Add(listener);
    event.Raise();
    EXPECT_EQ(calls, 2);

    event.Remove(first);
    event.Raise();
    EXPECT_EQ(calls, 3);
}

TEST(EventTest, IdsStayUniqueAfterRemovalAndClear) {
    Event<> event;
    const ListenerId a = event.Add([] {});
    event.Remove(a);
    const ListenerId b = event.Add([] {});
    event.Clear();
    const ListenerId c = event.Add([] {});
    EXPECT_NE(a, b);
    EXPECT_NE(b, c);
    EXPECT_NE(a, c);
    EXPECT_FALSE(event.Remove(a));  // A stale id must not remove a newer listener.
    EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(EventTest, ListenerRemovedDuringRaiseIsStillCalledInThatRaise) {
    Event<> event;
    Trace trace;
    // Captured by reference and set after the remover is added, so the remover sees the real id
    // when it runs.
    ListenerId later = 0;
    ListenerId earlier = event.Add([&] { trace.push_back("earlier"); });
    event.Add([&] {
        trace.push_back("remover");
        event.Remove(later);
        event.Remove(earlier);
    });
    later = event.Add([&] { trace.push_back("later"); });

    event.Raise();
    EXPECT_EQ(trace, (Trace{"earlier", "remover", "later"}));

    trace.clear();
    // The remover calls Remove again with ids that are already gone, which has no effect.
    event.Raise();
    EXPECT_EQ(trace, (Trace{"remover"}));
}

TEST(EventTest, ListenerAddedDuringRaiseRunsFromNextRaise) {
    Event<> event;
    Trace trace;
    bool added = false;
    event.Add([&] {
        trace.push_back("adder");
        // Adds only once; otherwise the second raise would add another listener and the list would
        // keep growing.
        if (!added) {
            added = true;
            event.Add([&] { trace.push_back("new"); });
        }
    });

    event.Raise();
    EXPECT_EQ(trace, (Trace{"adder"}));
    // The count includes the new listener at once, even though the raise that added it did not
    // call it.
    EXPECT_EQ(event.ListenerCount(), 2u);

    trace.clear();
    event.Raise();
    EXPECT_EQ(trace, (Trace{"adder", "new"}));
}

TEST(EventTest, ClearDuringRaiseFinishesCurrentRaise) {
    Event<> event;
    Trace trace;
    event.Add([&] {
        trace.push_back("clearer");
        event.Clear();
    });
    event.Add([&] { trace.push_back("second"); });
    event.Raise();
    EXPECT_EQ(trace, (Trace{"clearer", "second"}));
    EXPECT_FALSE(event.HasListeners());
}

TEST(EventTest, NestedRaiseSeesListenersAsOfTheNestedRaise) {
    Event<int> event;
    Trace trace;
    ListenerId second = 0;
    event.Add([&](int depth) {
        trace.push_back("first" + std::to_string(depth));
        // Limits the recursion to one nested raise, since this listener is also called with depth
        // 1.
        if (depth == 0) {
            event.Remove(second);
            event.Add([&](int d) { trace.push_back("added" + std::to_string(d)); });
            event.Raise(1);
        }
    });
    second = event.Add([&](int depth) { trace.push_back("second" + std::to_string(depth)); });

    event.Raise(0);
    // The nested raise already reflects the removal and the addition; the outer raise
    // keeps its own view and still calls "second" but not "added".
    EXPECT_EQ(trace, (Trace{"first0", "first1", "added1", "second0"}));
}

TEST(EventTest, ThrowingListenerPropagatesAndLeavesEventUsable) {
    Event<int> event;
    Trace trace;
    event.Add([&](int n) { trace.push_back("before" + std::to_string(n)); });
    const ListenerId thrower = event.Add([](int n) {
        if (n == 1) {
            throw std::runtime_error("listener failed");
        }
    });
    event.Add([&](int n) { trace.push_back("after" + std::to_string(n)); });

    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_EQ(trace, (Trace{"before1"}));
    // The failed listener stays registered; the exception only cuts short the raise in which
    // "after" was still to run.
    EXPECT_EQ(event.ListenerCount(), 3u);

    trace.clear();
    event.Raise(2);
    EXPECT_EQ(trace, (Trace{"before2", "after2"}));
    EXPECT_TRUE(event.Remove(thrower));
}

TEST(EventTest, ListenerMayDestroyTheEventItIsCalledFrom) {
    auto event = std::make_unique<Event<>>();
    Trace trace;
    event->Add([&] {
        trace.push_back("destroyer");
        // Destroys the event while its Raise is still running. The raise must keep its listeners
        // alive on its own, both to finish this callback and to call "survivor".
        event.reset();
    });
    event->Add([&] { trace.push_back("survivor"); });
    event->Raise();
    EXPECT_EQ(trace, (Trace{"destroyer", "survivor"}));
    EXPECT_EQ(event, nullptr);
}

TEST(EventTest, MovedEventKeepsListeners) {
    Event<> source;
    int calls = 0;
    source.Add([&] { ++calls; });
    Event<> target = std::move(source);
    target.Raise();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(target.ListenerCount(), 1u);
}

}  // namespace
}  // namespace engine
