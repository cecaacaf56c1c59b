/*
 * Drives DelayedCalls with times chosen by hand instead of read from a running clock. Each test
 * schedules callbacks under an owner key and a name, then passes those times to RunDue. The
 * callbacks write to captured locals, which are compared with the expected runs. Several callbacks
 * also call back into the same DelayedCalls object, so changes made to the schedule while RunDue
 * is working through it are covered too.
 */
#include "engine/core/DelayedCalls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Trace = std::vector<std::string>;

FrameClock At(double time) { return FrameClock{time, 0}; }

// --- Ordering ---

struct Scheduled {
    std::string name;
    double due;
};

struct DueRun {
    double time;
    Trace ran;
};

struct OrderCase {
    const char* name;
    std::vector<Scheduled> calls;  // in scheduling order, all on one owner
    std::vector<DueRun> runs;
};

void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class DelayedCallsOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(DelayedCallsOrderTest, RunsDueCallsEarliestFirstThenInSchedulingOrder) {
    const OrderCase& c = GetParam();
    DelayedCalls calls;
    Trace trace;
    for (const Scheduled& s : c.calls) {
        calls.Schedule(1, s.name, s.due, [&trace, name = s.name] { trace.push_back(name); });
    }
    for (const DueRun& run : c.runs) {
        trace.clear();
        calls.RunDue(At(run.time));
        EXPECT_EQ(trace, run.ran) << "RunDue at " << run.time;
    }
    // The last run of each case is at or after its latest due time, so a call still pending here
    // is one that RunDue missed.
    EXPECT_FALSE(calls.IsPending(1));
}

INSTANTIATE_TEST_SUITE_P(
    DelayedCallsCases, DelayedCallsOrderTest,
    testing::Values(OrderCase{"EarliestFirst", {{"c", 3.0}, {"a", 1.0}, {"b", 2.0}}, {{3.0, {"a", "b", "c"}}}},
                    OrderCase{"EqualDueInSchedulingOrder",
                              {{"x", 1.0}, {"early", 0.5}, {"y", 1.0}, {"z", 1.0}, {"w", 1.0}},
                              {{1.0, {"early", "x", "y", "z", "w"}}}},
                    OrderCase{"OnlyWhatIsDue",
                              {{"late", 2.5}, {"now", 2.0}, {"past", 1.0}},
                              {{0.5, {}}, {2.0, {"past", "now"}}, {2.4, {}}, {3.0, {"late"}}}},
                    OrderCase{"EachCallRunsOnce", {{"once", 1.0}}, {{1.0, {"once"}}, {5.0, {}}}}),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(DelayedCallsOrderTest, ThousandsOfCallsRunInDueThenSchedulingOrder) {
    DelayedCalls calls;
    std::vector<std::pair<double, int>> ran;
    std::uint32_t state = 12345;
    constexpr int kCalls = 5000;
    for (int i = 0; i < kCalls; ++i) {
        state = state * 1664525u + 1013904223u;
        // Gives due times from 0 to 399 * 0.05 = 19.95. With 5000 calls on 400 values, equal times
        // are certain, and the owner keys cycle through 1 to 7, so the order has to hold across
        // owners.
        const double due = static_cast<double>((state >> 8) % 400) * 0.05;  // many equal times
        calls.Schedule(1 + static_cast<OwnerKey>(i % 7), "n", due, [&ran, due, i] { ran.emplace_back(due, i); });
    }
    // Adding 0.7 repeatedly builds up rounding error, but even if the step at 21 were lost, 20.3
    // is past the latest due time.
    for (double t = 0.0; t <= 21.0; t += 0.7) {
        calls.RunDue(At(t));
        for (const auto& [due, index] : ran) {
            EXPECT_LE(due, t + kClockTolerance);  // due times within the tolerance count as reached
        }
    }
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kCalls));
    // Pairs compare by due time and then by index, which grows in scheduling order, so one check
    // covers both rules across all the runs.
    EXPECT_TRUE(std::is_sorted(ran.begin(), ran.end()));
    EXPECT_EQ(calls.PendingCount(), 0u);
}

// --- Cancelling ---

TEST(DelayedCallsCancelTest, CancelByNameRemovesEveryCallOfThatNameOnThatOwnerOnly) {
    DelayedCalls calls;
    Trace trace;
    auto record = [&trace](std::string what) { return [&trace, what] { trace.push_back(what); }; };
    calls.Schedule(1, "spawn", 1.0, record("1 spawn a"));
    calls.Schedule(1, "spawn", 2.0, record("1 spawn b"));
    calls.ScheduleRepeating(1, "spawn", 1.5, 1.0, record("1 spawn repeating"));
    calls.Schedule(1, "spawner", 1.0, record("1 spawner"));
    calls.Schedule(2, "spawn", 1.0, record("2 spawn"));

    // Counts both single calls and the repeating one. "spawner" stays because names must match in
    // full, not by prefix.
    EXPECT_EQ(calls.Cancel(1, "spawn"), 3u);
    EXPECT_FALSE(calls.IsPending(1, "spawn"));
    EXPECT_TRUE(calls.IsPending(1, "spawner"));
    EXPECT_TRUE(calls.IsPending(2, "spawn"));
    EXPECT_EQ(calls.Cancel(1, "spawn"), 0u);
    EXPECT_EQ(calls.Cancel(3, "spawn"), 0u);

    calls.RunDue(At(10.0));
    EXPECT_EQ(trace, (Trace{"1 spawner", "2 spawn"}));
}

TEST(DelayedCallsCancelTest, CancelAllRemovesOneOwnersCalls) {
    DelayedCalls calls;
    Trace trace;
    calls.Schedule(1, "a", 1.0, [&] { trace.push_back("1a"); });
    calls.ScheduleRepeating(1, "b", 1.0, 0.5, [&] { trace.push_back("1b"); });
    calls.Schedule(2, "a", 1.0, [&] { trace.push_back("2a"); });
    EXPECT_EQ(calls.CancelAll(1), 2u);
    EXPECT_FALSE(calls.IsPending(1));
    EXPECT_TRUE(calls.IsPending(2));
    calls.RunDue(At(3.0));
    EXPECT_EQ(trace, (Trace{"2a"}));
}

// --- Callbacks that schedule and cancel ---

TEST(DelayedCallsCallbackTest, CallScheduledDuringRunDueWaitsForTheNextEvenIfAlreadyDue) {
    DelayedCalls calls;
    Trace trace;
    calls.Schedule(1, "first", 1.0, [&] {
        trace.push_back("first");
        // Both new calls are already due at 1.0 but are held for the next RunDue. Otherwise a
        // callback that reschedules itself for a time already reached could keep one run going
        // forever.
        calls.Schedule(1, "overdue", 0.0, [&] { trace.push_back("overdue"); });
        calls.Schedule(1, "first", 1.0, [&] { trace.push_back("first again"); });
    });
    calls.Schedule(1, "second", 1.0, [&] { trace.push_back("second"); });
    calls.RunDue(At(1.0));
    EXPECT_EQ(trace, (Trace{"first", "second"}));
    EXPECT_TRUE(calls.IsPending(1, "overdue"));
    trace.clear();
    calls.RunDue(At(1.0));
    EXPECT_EQ(trace, (Trace{"overdue", "first again"}));  // earliest due first
}

TEST(DelayedCallsCallbackTest, CallCancelledByAnEarlierCallInTheSameRunDoesNotRun) {
    DelayedCalls calls;
    Trace trace;
    // Already due when the run starts, so RunDue has to honour a cancellation made while it is
    // working through the due calls.
    calls.Schedule(2, "victim", 1.5, [&] { trace.push_back("victim"); });
    calls.Schedule(1, "killer", 1.0, [&] {
        trace.push_back("killer");
        calls.Cancel(2, "victim");
        calls.Cancel(1, "killer");  // itself: already removed, so nothing to do
    });
    calls.Schedule(2, "survivor", 2.0, [&] { trace.push_back("survivor"); });
    calls.RunDue(At(2.0));
    EXPECT_EQ(trace, (Trace{"killer", "survivor"}));
}

TEST(DelayedCallsCallbackTest, CallbackCanCancelItsOwnOwnerIncludingCallsItJustScheduled) {
    DelayedCalls calls;
    Trace trace;
    calls.Schedule(1, "a", 1.0, [&] {
        calls.Schedule(1, "fresh", 0.0, [&] { trace.push_back("fresh"); });
        // Removes "fresh", which is waiting for the next run, and "b", which is due in this one.
        // The call scheduled afterwards is untouched, so the order of these three statements
        // matters.
        calls.CancelAll(1);
        calls.Schedule(1, "after cancel", 0.0, [&] { trace.push_back("after cancel"); });
    });
    calls.Schedule(1, "b", 1.0, [&] { trace.push_back("b"); });
    calls.RunDue(At(1.0));
    calls.RunDue(At(1.0));
    EXPECT_EQ(trace, (Trace{"after cancel"}));
}

// --- Repeating calls ---

TEST(DelayedCallsRepeatingTest, RepeatsOnItsOwnRhythmAtMostOncePerRunDue) {
    DelayedCalls calls;
    std::vector<double> ranAt;
    double now = 0.0;
    calls.ScheduleRepeating(1, "tick", 1.0, 1.0, [&] { ranAt.push_back(now); });
    // The next due time counts from the previous due time, not from when the call ran. Counting
    // from the run at 7.0 would make the next one due at 8.0 and leave a single 7.0 in the list
    // instead of four. The fifth 7.0 runs nothing, since the next due time is then 8.
    for (double t : {0.5, 1.0, 1.5, 2.2, 3.9, 7.0, 7.0, 7.0, 7.0, 7.0}) {
        now = t;
        calls.RunDue(At(t));
    }
    // Due 1, 2, 3 on time; after the jump to 7 the runs due at 4..7 follow one per RunDue.
    EXPECT_EQ(ranAt, (std::vector<double>{1.0, 2.2, 3.9, 7.0, 7.0, 7.0, 7.0}));
    EXPECT_TRUE(calls.IsPending(1, "tick"));
}

TEST(DelayedCallsRepeatingTest, RepeatingCallIsPendingWhileItRunsAndCanCancelItself) {
    DelayedCalls calls;
    int runs = 0;
    bool pendingDuringRun = false;
    calls.ScheduleRepeating(1, "pulse", 0.5, 0.5, [&] {
        // A single call is removed before its callback runs, but a repeating one stays pending,
        // which lets Cancel find it and stop the repeats after the third run at 1.5.
        pendingDuringRun = calls.IsPending(1, "pulse");
        if (++runs == 3) {
            calls.Cancel(1, "pulse");
        }
    });
    for (int i = 1; i <= 10; ++i) {
        calls.RunDue(At(0.5 * i));
    }
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(pendingDuringRun);
    EXPECT_FALSE(calls.IsPending(1));
}

// --- Exceptions ---

TEST(DelayedCallsExceptionTest, ThrowingCallbackLeavesRunDueAndTheRestRunNextTime) {
    DelayedCalls calls;
    Trace trace;
    calls.Schedule(1, "first", 1.0, [&] {
        trace.push_back("first");
        calls.Schedule(1, "queued by first", 1.0, [&] { trace.push_back("queued by first"); });
    });
    calls.Schedule(1, "bad", 1.0, [] { throw std::runtime_error("bad call"); });
    calls.Schedule(1, "last", 1.0, [&] { trace.push_back("last"); });
    // The exception passes through RunDue. "bad" was removed before it ran and is not retried,
    // while "last" stays due and keeps its place ahead of "queued by first", which was scheduled
    // later for the same time.
    EXPECT_THROW(calls.RunDue(At(1.0)), std::runtime_error);
    EXPECT_EQ(trace, (Trace{"first"}));
    EXPECT_FALSE(calls.IsPending(1, "bad"));
    trace.clear();
    calls.RunDue(At(1.0));
    EXPECT_EQ(trace, (Trace{"last", "queued by first"}));
}

}  // namespace
}  // namespace engine
