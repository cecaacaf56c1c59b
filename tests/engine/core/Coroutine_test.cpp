/*
 * Pins down when the scheduler resumes a suspended sequence, how nested sequences hand control
 * back, and what stopping, throwing and destruction do to a sequence's locals. Tests start
 * sequences inside a simulated frame or on a bare scheduler, then tick it and look at what was
 * recorded. The sequences write to traces, frame lists and live-instance counters owned by the
 * test, which show both the order of resumption and the moment a coroutine frame is destroyed. A
 * wait is timed from the clock in force when it begins, so the clock has to be set before a timed
 * sequence is started.
 */
#include "engine/core/Coroutine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {
namespace {

using Trace = std::vector<std::string>;
using Frames = std::vector<std::uint64_t>;

// A quarter second is exact in binary floating point, so deadlines that fall on a frame compare
// without rounding error.
constexpr double kDt = 0.25;

// Time is derived from the frame number rather than summed up, so frame 3 is 0.75 s however the
// test got there.
FrameClock FrameAt(std::uint64_t frame) { return FrameClock{static_cast<double>(frame) * kDt, frame}; }

// Drives the scheduler as the frame loop does: clock set at frame start, the updates, then Tick.
struct Loop {
    CoroutineScheduler scheduler;
    // Frame() advances this before using it, so the first simulated frame is number 1.
    std::uint64_t frame = 0;

    // A sequence started in the update is already known to the Tick of the same frame, which must
    // not resume it yet. If Tick throws, the frame number has already moved on, so the next call
    // simulates the following frame.
    void Frame(const std::function<void()>& update = {}) {
        ++frame;
        scheduler.SetClock(FrameAt(frame));
        if (update) {
            update();
        }
        scheduler.Tick(FrameAt(frame));
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    // Reads the scheduler's clock at the moment of the call, giving for example "leaf start@1".
    std::string Stamp(const std::string& what) const { return what + "@" + std::to_string(scheduler.Clock().frame); }
};

// Counts live instances, to see when a sequence's locals are destroyed.
struct Guard {
    // Points at a counter owned by the test. Copying is deleted because a copy would count down
    // twice for a single count up.
    int* alive;
    explicit Guard(int* counter) : alive(counter) { ++*alive; }
    ~Guard() { --*alive; }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
};

// Never ends by itself, so its guard goes away only when the scheduler destroys the frame. The
// guard is built in the body, so the counter stays put until the sequence is started.
Co HoldForever(int* alive) {
    Guard guard(alive);
    for (;;) {
        co_await NextFrame{};
    }
}

// Holds two guards while suspended, its own and the nested sequence's, so a count that drops by
// only one would reveal a leaked inner frame.
Co HoldNested(int* alive) {
    Guard guard(alive);
    co_await HoldForever(alive);
}

// --- Timing ---

struct Wait {
    // The kind decides which of the other fields is read: seconds for Seconds, untilFrame for
    // UntilFrame, neither for Next.
    enum Kind { Next, Seconds, UntilFrame } kind;
    double seconds = 0.0;
    std::uint64_t untilFrame = 0;
};

// The waits are taken by value so that they live in the coroutine frame; a reference to a caller's
// temporary would dangle after the first suspension.
Co RunWaits(std::vector<Wait> waits, const CoroutineScheduler* scheduler, Frames* resumedAt) {
    for (const Wait& wait : waits) {
        switch (wait.kind) {
            case Wait::Next: co_await NextFrame{}; break;
            case Wait::Seconds: co_await WaitSeconds{wait.seconds}; break;
            case Wait::UntilFrame:
                co_await WaitUntil{[scheduler, f = wait.untilFrame] { return scheduler->Clock().frame >= f; }};
                break;
        }
        // Adds one entry per finished wait, so a wait that never ends shows up as a missing entry.
        resumedAt->push_back(scheduler->Clock().frame);
    }
}

struct TimingCase {
    const char* name;
    std::vector<Wait> waits;
    // Frame (time = frame * 0.25 s) at which each wait ends; the sequence starts in frame 1's update.
    Frames resumedAt;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the whole value.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class CoroutineTimingTest : public testing::TestWithParam<TimingCase> {};

TEST_P(CoroutineTimingTest, ResumesAtTheExpectedFrames) {
    const TimingCase& c = GetParam();
    Loop loop;
    Frames resumedAt;
    // Starting in frame 1's update puts the start at 0.25 s, the base for the expected frames in
    // the table.
    loop.Frame([&] { loop.scheduler.Start(1, RunWaits(c.waits, &loop.scheduler, &resumedAt)); });
    // Runs to frame 13, well past the latest expected resume at frame 8, so a stray extra resume
    // would be recorded too.
    loop.Frames(12);
    EXPECT_EQ(resumedAt, c.resumedAt);
    EXPECT_EQ(loop.scheduler.RunningCount(), 0u);
}

// A wait of 0.3 s from 0.25 s is due at 0.55 s: frame 2 (0.5 s) is too early, frame 3 (0.75 s)
// ends it. In Mixed the first wait ends at frame 2, 0.5 s more ends at 1.0 s or frame 4, the
// predicate holds at 7, and the zero wait costs one more frame, 8.
INSTANTIATE_TEST_SUITE_P(
    CoroutineWaits, CoroutineTimingTest,
    testing::Values(TimingCase{"NextFrame", {{Wait::Next}}, {2}},
                    TimingCase{"NextFrameEachFrame", {{Wait::Next}, {Wait::Next}, {Wait::Next}}, {2, 3, 4}},
                    TimingCase{"ZeroSecondsStillLastsAFrame", {{Wait::Seconds, 0.0}}, {2}},
                    TimingCase{"OneFrameOfSeconds", {{Wait::Seconds, 0.25}}, {2}},
                    TimingCase{"SecondsEndAtTheFirstFrameReachingThem", {{Wait::Seconds, 0.3}}, {3}},
                    TimingCase{"OneSecond", {{Wait::Seconds, 1.0}}, {5}},
                    TimingCase{"UntilAlreadyTrueStillLastsAFrame", {{Wait::UntilFrame, 0.0, 0}}, {2}},
                    TimingCase{"UntilBecomesTrue", {{Wait::UntilFrame, 0.0, 4}}, {4}},
                    // Waits begun inside a Tick are timed from that Tick's frame and time.
                    TimingCase{"ZeroSecondsAfterATickResume", {{Wait::Next}, {Wait::Seconds, 0.0}}, {2, 3}},
                    TimingCase{"Mixed",
                               {{Wait::Next}, {Wait::Seconds, 0.5}, {Wait::UntilFrame, 0.0, 7}, {Wait::Seconds, 0.0}},
                               {2, 4, 7, 8}}),
    [](const testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

// Ticks the scheduler directly because Loop moves to a new frame with each call and could not tick
// one frame twice.
TEST(CoroutineTimingTest, SecondTickInTheSameFrameResumesNothingThatWaitedInIt) {
    CoroutineScheduler scheduler;
    Frames resumedAt;
    scheduler.SetClock(FrameAt(1));
    scheduler.Start(1, RunWaits({{Wait::Seconds, 0.0}, {Wait::Next}}, &scheduler, &resumedAt));
    scheduler.Tick(FrameAt(1));
    EXPECT_TRUE(resumedAt.empty());
    scheduler.Tick(FrameAt(2));
    // The first tick of frame 2 ended the zero wait and began the NextFrame wait, so this second
    // one has nothing to resume although the sequence is waiting.
    scheduler.Tick(FrameAt(2));
    EXPECT_EQ(resumedAt, (Frames{2}));
    scheduler.Tick(FrameAt(3));
    EXPECT_EQ(resumedAt, (Frames{2, 3}));
}

TEST(CoroutineTimingTest, PredicateIsCheckedEveryTickUntilItHolds) {
    CoroutineScheduler scheduler;
    int checks = 0;
    bool done = false;
    bool resumed = false;
    // State comes in as parameters, which are copied into the coroutine frame. Captures would stay
    // in the lambda object, and the coroutine would depend on that object outliving it.
    auto sequence = [](int* checks, bool* done, bool* resumed) -> Co {
        co_await WaitUntil{[checks, done] {
            ++*checks;
            return *done;
        }};
        *resumed = true;
    };
    scheduler.SetClock(FrameAt(1));
    scheduler.Start(1, sequence(&checks, &done, &resumed));
    scheduler.Tick(FrameAt(1));
    // The tick of the frame in which the wait began does not even call the predicate.
    EXPECT_EQ(checks, 0);
    scheduler.Tick(FrameAt(2));
    scheduler.Tick(FrameAt(3));
    EXPECT_EQ(checks, 2);
    done = true;
    scheduler.Tick(FrameAt(4));
    EXPECT_EQ(checks, 3);
    EXPECT_TRUE(resumed);
    scheduler.Tick(FrameAt(5));
    // The sequence has ended, so its predicate is no longer called.
    EXPECT_EQ(checks, 3);
}

// --- Start ---

Co MarkAroundWait(Trace* trace) {
    trace->push_back("before");
    co_await NextFrame{};
    trace->push_back("after");
}

// The co_return is what makes this a coroutine, as there is no wait in it.
Co EndAtOnce(Trace* trace) {
    trace->push_back("ran");
    co_return;
}

TEST(CoroutineStartTest, RunsCodeBeforeTheFirstWaitInsideStart) {
    Loop loop;
    Trace trace;
    CoroutineId id = 0;
    loop.Frame([&] {
        id = loop.scheduler.Start(7, MarkAroundWait(&trace));
        // Checked inside the update, before this frame's Tick, so only Start can have run the
        // first part.
        EXPECT_EQ(trace, (Trace{"before"}));
    });
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(loop.scheduler.IsRunning(id));
    EXPECT_EQ(loop.scheduler.RunningCount(7), 1u);
    loop.Frame();
    EXPECT_EQ(trace, (Trace{"before", "after"}));
    EXPECT_FALSE(loop.scheduler.IsRunning(id));
    EXPECT_EQ(loop.scheduler.RunningCount(7), 0u);
}

// The returned id is non-zero even though the sequence is already over, and Stop reports false
// because nothing was left to stop.
TEST(CoroutineStartTest, SequenceThatNeverWaitsIsFinishedOnReturn) {
    CoroutineScheduler scheduler;
    Trace trace;
    const CoroutineId id = scheduler.Start(1, EndAtOnce(&trace));
    EXPECT_EQ(trace, (Trace{"ran"}));
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(scheduler.IsRunning(id));
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    EXPECT_FALSE(scheduler.Stop(id));
}

TEST(CoroutineStartTest, CoIsLazyMoveOnlyAndCleanWhenNeverStarted) {
    static_assert(!std::is_copy_constructible_v<Co>);
    static_assert(std::is_nothrow_move_constructible_v<Co>);
    int alive = 0;
    {
        // Calling the function only creates a suspended frame. It is destroyed at the end of this
        // block without its body, and so its guard, ever having run.
        Co never = HoldForever(&alive);
        EXPECT_EQ(alive, 0);
    }
    Co first = HoldForever(&alive);
    Co second = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    second = HoldNested(&alive);  // drops the unstarted frame it held

    CoroutineScheduler scheduler;
    const CoroutineId id = scheduler.Start(1, std::move(second));
    // The replaced HoldForever never ran, so the two live guards belong to HoldNested and the
    // sequence it awaits.
    EXPECT_EQ(alive, 2);
    EXPECT_TRUE(scheduler.IsRunning(id));
    // Starting a moved-from, empty Co is accepted and leaves nothing running under the returned
    // id.
    EXPECT_FALSE(scheduler.IsRunning(scheduler.Start(1, std::move(first))));
}

TEST(CoroutineStartTest, IdsAreDistinctAndUnknownIdsAreNotRunning) {
    CoroutineScheduler scheduler;
    int alive = 0;
    const CoroutineId a = scheduler.Start(1, HoldForever(&alive));
    const CoroutineId b = scheduler.Start(1, HoldForever(&alive));
    EXPECT_NE(a, b);
    EXPECT_FALSE(scheduler.IsRunning(0));
    EXPECT_FALSE(scheduler.IsRunning(b + 100));
    EXPECT_FALSE(scheduler.Stop(b + 100));
}

// --- Nested sequences ---

Co Leaf(Loop* loop, Trace* trace) {
    trace->push_back(loop->Stamp("leaf start"));
    // Timed from where the leaf itself begins to wait, not from the start of the outermost
    // sequence.
    co_await WaitSeconds{0.5};
    trace->push_back(loop->Stamp("leaf end"));
}

Co Middle(Loop* loop, Trace* trace) {
    trace->push_back(loop->Stamp("middle start"));
    co_await Leaf(loop, trace);
    trace->push_back(loop->Stamp("middle after leaf"));
    co_await NextFrame{};
    trace->push_back(loop->Stamp("middle end"));
}

// A nested sequence that ends without waiting gives control straight back, so its caller carries
// on in the same frame.
Co NoWait(Loop* loop, Trace* trace) {
    trace->push_back(loop->Stamp("no-wait"));
    co_return;
}

// One scheduler id covers the whole chain: it stays running while any level waits and ends with
// this outermost body.
Co Outer(Loop* loop, Trace* trace) {
    trace->push_back(loop->Stamp("outer start"));
    co_await NoWait(loop, trace);
    trace->push_back(loop->Stamp("outer after no-wait"));
    co_await Middle(loop, trace);
    trace->push_back(loop->Stamp("outer end"));
}

TEST(CoroutineNestedTest, NestedSequencesRunAsSubRoutinesWithTheirOwnWaits) {
    Loop loop;
    Trace trace;
    CoroutineId id = 0;
    loop.Frame([&] { id = loop.scheduler.Start(1, Outer(&loop, &trace)); });
    // Start runs down through three levels before anything suspends, so all five entries carry
    // frame 1.
    EXPECT_EQ(trace, (Trace{"outer start@1", "no-wait@1", "outer after no-wait@1", "middle start@1", "leaf start@1"}));
    trace.clear();
    loop.Frame();
    EXPECT_TRUE(trace.empty());
    loop.Frame();  // 0.25 s + 0.5 s is reached at frame 3
    EXPECT_EQ(trace, (Trace{"leaf end@3", "middle after leaf@3"}));
    EXPECT_TRUE(loop.scheduler.IsRunning(id));
    trace.clear();
    loop.Frame();
    // The wait Middle began at frame 3 ends at frame 4, and the end of Middle resumes Outer within
    // that same tick, at no cost of an extra frame.
    EXPECT_EQ(trace, (Trace{"middle end@4", "outer end@4"}));
    EXPECT_FALSE(loop.scheduler.IsRunning(id));
}

Co Throwing(Trace* trace) {
    co_await NextFrame{};
    trace->push_back("throwing");
    throw std::runtime_error("boom");
}

// What escapes the nested body is rethrown at the co_await, so an ordinary try block works. The
// later wait stands after the handler because C++ does not allow co_await inside one.
Co CatchesNested(Trace* trace) {
    try {
        co_await Throwing(trace);
    } catch (const std::runtime_error& e) {
        trace->push_back(std::string("caught ") + e.what());
    }
    co_await NextFrame{};
    trace->push_back("carried on");
}

TEST(CoroutineNestedTest, CallerCanCatchWhatEscapesANestedSequence) {
    Loop loop;
    Trace trace;
    CoroutineId id = 0;
    loop.Frame([&] { id = loop.scheduler.Start(1, CatchesNested(&trace)); });
    // This Tick must not throw: the exception is handled inside the sequence, which stays running.
    loop.Frame();
    EXPECT_EQ(trace, (Trace{"throwing", "caught boom"}));
    EXPECT_TRUE(loop.scheduler.IsRunning(id));
    loop.Frame();
    EXPECT_EQ(trace, (Trace{"throwing", "caught boom", "carried on"}));
}

// --- Stopping ---

TEST(CoroutineStopTest, StopAllEndsOnlyThatOwnersSequencesAndDestroysTheirLocalsAtOnce) {
    Loop loop;
    int ownerOneAlive = 0;
    int ownerTwoAlive = 0;
    loop.Frame([&] {
        loop.scheduler.Start(1, HoldForever(&ownerOneAlive));
        loop.scheduler.Start(2, HoldForever(&ownerTwoAlive));
        loop.scheduler.Start(1, HoldNested(&ownerOneAlive));
    });
    loop.Frame();
    // One guard from HoldForever and two from HoldNested. ASSERT is used because the counts after
    // the stop mean nothing if this start is wrong.
    ASSERT_EQ(ownerOneAlive, 3);
    ASSERT_EQ(ownerTwoAlive, 1);

    // The result counts started sequences, not coroutine frames: the nested pair counts once, so 2
    // is returned while three guards go away.
    EXPECT_EQ(loop.scheduler.StopAll(1), 2u);
    EXPECT_EQ(ownerOneAlive, 0);
    EXPECT_EQ(ownerTwoAlive, 1);
    EXPECT_EQ(loop.scheduler.RunningCount(1), 0u);
    EXPECT_EQ(loop.scheduler.RunningCount(2), 1u);
    EXPECT_EQ(loop.scheduler.RunningCount(), 1u);
    EXPECT_EQ(loop.scheduler.StopAll(1), 0u);

    loop.Frame();
    EXPECT_EQ(ownerTwoAlive, 1);
}

TEST(CoroutineStopTest, StopEndsOneSequenceWithoutResumingIt) {
    Loop loop;
    int alive = 0;
    Trace trace;
    CoroutineId waiting = 0;
    loop.Frame([&] {
        waiting = loop.scheduler.Start(1, MarkAroundWait(&trace));
        loop.scheduler.Start(1, HoldForever(&alive));
    });
    EXPECT_TRUE(loop.scheduler.Stop(waiting));
    EXPECT_FALSE(loop.scheduler.IsRunning(waiting));
    // A second Stop on the same id finds nothing and returns false, so stopping twice does no
    // harm.
    EXPECT_FALSE(loop.scheduler.Stop(waiting));
    loop.Frame();
    EXPECT_EQ(trace, (Trace{"before"}));
    EXPECT_EQ(alive, 1);
    EXPECT_EQ(loop.scheduler.RunningCount(1), 1u);
}

// A sequence that ends its own owner's sequences from inside its body, then keeps going to
// its next wait; it must be destroyed there and never come back.
Co StopsOwnerThenWaits(CoroutineScheduler* scheduler, OwnerKey owner, int* alive, Trace* trace) {
    Guard guard(alive);
    co_await NextFrame{};
    trace->push_back("stopper resumed");
    // The caller is executing at this point, so its frame cannot be destroyed yet; the stop takes
    // effect for it at the next suspension.
    scheduler->StopAll(owner);
    trace->push_back("stopper ran on to its wait");
    co_await NextFrame{};
    trace->push_back("stopper came back");
}

// Leaves one entry per resume and never ends, which makes it a marker for tick order and for
// sequences that should have been stopped.
Co TraceEachFrame(const char* name, int* alive, Trace* trace) {
    Guard guard(alive);
    for (;;) {
        co_await NextFrame{};
        trace->push_back(name);
    }
}

TEST(CoroutineStopTest, SequenceCanStopItsOwnOwnerFromInsideATick) {
    Loop loop;
    Trace trace;
    int alive = 0;
    int otherOwnerAlive = 0;
    loop.Frame([&] {
        loop.scheduler.Start(1, TraceEachFrame("earlier", &alive, &trace));
        loop.scheduler.Start(1, StopsOwnerThenWaits(&loop.scheduler, 1, &alive, &trace));
        loop.scheduler.Start(1, TraceEachFrame("later", &alive, &trace));
        loop.scheduler.Start(2, TraceEachFrame("other owner", &otherOwnerAlive, &trace));
    });
    loop.Frame();
    // Start order decides who still gets a turn: "earlier" ran before the stop, "later" was
    // stopped before its turn came, and the other owner's sequence is reached as usual.
    EXPECT_EQ(trace, (Trace{"earlier", "stopper resumed", "stopper ran on to its wait", "other owner"}));
    // Covers all three of owner 1's sequences, including the stopper, whose frame went when it
    // suspended again.
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(loop.scheduler.RunningCount(1), 0u);
    trace.clear();
    loop.Frames(2);
    EXPECT_EQ(trace, (Trace{"other owner", "other owner"}));
    EXPECT_EQ(otherOwnerAlive, 1);
}

Co StopsSelfBeforeFirstWait(CoroutineScheduler* scheduler, int* alive, Trace* trace) {
    Guard guard(alive);
    // Recorded from within Start: a sequence counts as running before its body begins, which is
    // what lets StopAll on the next line find it.
    trace->push_back(scheduler->RunningCount(1) == 1 ? "running" : "not running");
    scheduler->StopAll(1);
    trace->push_back("after stop");
    co_await NextFrame{};
    trace->push_back("came back");
}

TEST(CoroutineStopTest, SequenceStoppingItselfInsideStartIsGoneWhenStartReturns) {
    Loop loop;
    Trace trace;
    int alive = 0;
    CoroutineId id = 0;
    loop.Frame([&] { id = loop.scheduler.Start(1, StopsSelfBeforeFirstWait(&loop.scheduler, &alive, &trace)); });
    // The caller still gets a valid-looking id, so only IsRunning tells that the sequence is gone.
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(loop.scheduler.IsRunning(id));
    EXPECT_EQ(alive, 0);
    loop.Frames(2);
    EXPECT_EQ(trace, (Trace{"running", "after stop"}));
}

TEST(CoroutineStopTest, PredicateMayStopItsOwnSequence) {
    Loop loop;
    int alive = 0;
    int checks = 0;
    auto sequence = [](CoroutineScheduler* scheduler, int* alive, int* checks) -> Co {
        Guard guard(alive);
        co_await WaitUntil{[scheduler, checks] {
            ++*checks;
            scheduler->StopAll(1);
            // Returning true after the stop is the point of the test: the fulfilled wait must not
            // resume a sequence that was stopped during the check.
            return true;
        }};
        // ADD_FAILURE is used because FAIL expands to a plain return statement, which a coroutine
        // may not contain.
        ADD_FAILURE() << "resumed after being stopped";
    };
    loop.Frame([&] { loop.scheduler.Start(1, sequence(&loop.scheduler, &alive, &checks)); });
    loop.Frames(2);
    EXPECT_EQ(checks, 1);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(loop.scheduler.RunningCount(), 0u);
}

// Locals whose destructors call back into the scheduler while their frame is being destroyed.
struct CallsBackOnDestroy {
    CoroutineScheduler* scheduler;
    std::function<void(CoroutineScheduler&)> onDestroy;
    // Runs during destruction of the coroutine frame, so the scheduler is entered again while it
    // is in the middle of a stop.
    ~CallsBackOnDestroy() { onDestroy(*scheduler); }
};

Co HoldCallback(CoroutineScheduler* scheduler, std::function<void(CoroutineScheduler&)> onDestroy) {
    // Initialized in place, so exactly one object exists and the callback runs once.
    CallsBackOnDestroy local{scheduler, std::move(onDestroy)};
    for (;;) {
        co_await NextFrame{};
    }
}

TEST(CoroutineStopTest, LocalsMayCallIntoTheSchedulerWhileBeingDestroyed) {
    Loop loop;
    int alive = 0;
    CoroutineId victim = 0;
    loop.Frame([&] {
        victim = loop.scheduler.Start(2, HoldForever(&alive));
        // When the outer StopAll(1) destroys this sequence, the callback stops the same owner
        // again, stops another owner's sequence and starts a new one. The scheduler's bookkeeping
        // has to withstand all three in mid-stop.
        loop.scheduler.Start(1, HoldCallback(&loop.scheduler, [&](CoroutineScheduler& s) {
                                 s.StopAll(1);
                                 s.Stop(victim);
                                 s.Start(3, HoldForever(&alive));
                             }));
        loop.scheduler.Start(1, HoldForever(&alive));
    });
    loop.scheduler.StopAll(1);
    EXPECT_FALSE(loop.scheduler.IsRunning(victim));
    EXPECT_EQ(loop.scheduler.RunningCount(1), 0u);
    EXPECT_EQ(loop.scheduler.RunningCount(3), 1u);
    // The victim and owner 1's HoldForever are gone, which leaves only the guard of the sequence
    // started for owner 3 during the destruction.
    EXPECT_EQ(alive, 1);
    loop.Frame();
    EXPECT_EQ(alive, 1);
}

TEST(CoroutineStopTest, DestroyingTheSchedulerDestroysEveryRemainingFrame) {
    int alive = 0;
    {
        // The loop lives in an inner block so that the counter can still be read after the
        // scheduler's destructor has run.
        Loop loop;
        loop.Frame([&] {
            loop.scheduler.Start(1, HoldNested(&alive));
            loop.scheduler.Start(2, HoldForever(&alive));
        });
        loop.Frame();
        EXPECT_EQ(alive, 3);
    }
    EXPECT_EQ(alive, 0);
}

// --- Tick order ---

Co StartsAnother(CoroutineScheduler* scheduler, Trace* trace) {
    co_await NextFrame{};
    trace->push_back("starter@" + std::to_string(scheduler->Clock().frame));
    // The lambda object is a temporary that dies at the end of this statement, while the sequence
    // lives on. That works because it captures nothing and gets its pointers as parameters, which
    // the coroutine frame keeps.
    scheduler->Start(1, [](CoroutineScheduler* s, Trace* t) -> Co {
        t->push_back("started@" + std::to_string(s->Clock().frame));
        for (;;) {
            co_await NextFrame{};
            t->push_back("started resumed@" + std::to_string(s->Clock().frame));
        }
    }(scheduler, trace));
}

TEST(CoroutineTickTest, ResumesInStartOrderAndLeavesSequencesStartedDuringTickForTheNext) {
    Loop loop;
    Trace trace;
    int alive = 0;
    loop.Frame([&] {
        loop.scheduler.Start(1, TraceEachFrame("a", &alive, &trace));
        loop.scheduler.Start(2, StartsAnother(&loop.scheduler, &trace));
        loop.scheduler.Start(1, TraceEachFrame("b", &alive, &trace));
    });
    loop.Frame();
    // The new sequence runs up to its first wait inside Start, so "started@2" comes before "b",
    // but this tick does not resume it again.
    EXPECT_EQ(trace, (Trace{"a", "starter@2", "started@2", "b"}));
    trace.clear();
    loop.Frame();
    // It was started last, so it now takes its turn after "b", not next to the sequence that
    // started it.
    EXPECT_EQ(trace, (Trace{"a", "b", "started resumed@3"}));
}

// --- Exceptions ---

Co ThrowsBeforeWaiting(int* alive) {
    Guard guard(alive);
    throw std::runtime_error("at start");
    // Never reached, but it makes the function a coroutine. Without it the exception would leave
    // the plain call, before Start was entered.
    co_return;
}

TEST(CoroutineExceptionTest, ExceptionBeforeTheFirstWaitLeavesStartAfterRemovingTheSequence) {
    CoroutineScheduler scheduler;
    int alive = 0;
    EXPECT_THROW(scheduler.Start(1, ThrowsBeforeWaiting(&alive)), std::runtime_error);
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    // The scheduler has to remain usable after a failed Start.
    const CoroutineId id = scheduler.Start(1, HoldForever(&alive));
    EXPECT_TRUE(scheduler.IsRunning(id));
}

Co ThrowsAfterAWait(int* alive) {
    Guard guard(alive);
    co_await NextFrame{};
    throw std::runtime_error("in tick");
}

// Nothing here catches, so the exception passes through both frames and both guards must be gone
// afterwards.
Co ThrowsInNestedSequence(int* alive) {
    Guard guard(alive);
    co_await ThrowsAfterAWait(alive);
}

Co PredicateThrows(int* alive) {
    Guard guard(alive);
    // The return type is written out because a lambda that only throws would be deduced to return
    // void. The exception comes from the check itself, so the body is never resumed.
    co_await WaitUntil{[]() -> bool { throw std::runtime_error("in predicate"); }};
}

struct TickThrowCase {
    const char* name;
    // A factory rather than a ready-made Co, because a Co is move-only and its sequence needs a
    // counter local to the test.
    Co (*make)(int* alive);
};

void PrintTo(const TickThrowCase& c, std::ostream* os) { *os << c.name; }

class CoroutineExceptionTickTest : public testing::TestWithParam<TickThrowCase> {};

TEST_P(CoroutineExceptionTickTest, EscapesTickAfterRemovalAndLaterSequencesResumeNextTick) {
    Loop loop;
    Trace trace;
    int throwerAlive = 0;
    int othersAlive = 0;
    CoroutineId thrower = 0;
    loop.Frame([&] {
        loop.scheduler.Start(1, TraceEachFrame("before", &othersAlive, &trace));
        thrower = loop.scheduler.Start(1, GetParam().make(&throwerAlive));
        loop.scheduler.Start(1, TraceEachFrame("after", &othersAlive, &trace));
    });
    // The exception leaves the tick at the thrower, so "after" misses its turn in this frame, as
    // the trace below shows.
    EXPECT_THROW(loop.Frame(), std::runtime_error);
    EXPECT_EQ(trace, (Trace{"before"}));
    EXPECT_FALSE(loop.scheduler.IsRunning(thrower));
    EXPECT_EQ(throwerAlive, 0);
    // Only the thrower was removed; the sequence that missed its turn is still registered.
    EXPECT_EQ(loop.scheduler.RunningCount(1), 2u);

    trace.clear();
    // "after" resumes once and not twice: the missed frame is not made up for.
    loop.Frame();
    EXPECT_EQ(trace, (Trace{"before", "after"}));
}

// The three cases throw from a resumed body, from a nested body and from a predicate, and must
// look the same to the caller of Tick.
INSTANTIATE_TEST_SUITE_P(
    CoroutineThrowers, CoroutineExceptionTickTest,
    testing::Values(TickThrowCase{"Body", &ThrowsAfterAWait}, TickThrowCase{"NestedBody", &ThrowsInNestedSequence},
                    TickThrowCase{"Predicate", &PredicateThrows}),
    [](const testing::TestParamInfo<TickThrowCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
