#pragma once
// Multi-frame sequences: C++20 coroutines that wait for frames, game time or a condition.
//
// A sequence is a function returning Co. Inside it:
//   co_await NextFrame{};                      // resumes in the next frame's Tick
//   co_await WaitSeconds{0.5};                 // resumes once 0.5 s of game time have passed
//   co_await WaitUntil{[&] { return done; }};  // resumes at the first later Tick where it holds
//   co_await OtherSequence(...);               // runs another sequence to its end, like a call
// Every wait lasts at least until a later frame than the one it began in.
//
// Frame loop contract: call SetClock(now) when a frame begins (before the updates that may
// start sequences) and Tick(now) once after the updates. Waits are timed from the clock last
// given to either call.
//
// Exceptions: an exception that escapes a sequence ends that sequence (its frame is destroyed)
// and is then rethrown from the Start or Tick that was running it; a nested sequence's
// exception is rethrown in its caller at the co_await first. The scheduler stays usable; the
// sequences a throwing Tick had not yet reached are resumed by the next Tick.
//
// Do not write a sequence as a capturing lambda: the captures die with the lambda object
// while the sequence lives on. Pass what it needs as parameters (they are copied into it).

#include "engine/core/StdCompat.h"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/OwnerKey.h"

namespace engine {

// Identifies one started sequence; 0 is never a valid id.
using CoroutineId = std::uint64_t;

class CoroutineScheduler;

namespace detail {
// The scheduler's record of one started sequence (defined in Coroutine.cpp).
struct CoEntry;
}  // namespace detail

// Return type of a sequence: lazy (nothing runs until started or awaited), move-only, and
// the owner of the coroutine frame until CoroutineScheduler::Start takes it over.
class [[nodiscard]] Co {
public:
    struct promise_type;
    // Typed handle to a sequence's coroutine frame.
    using Handle = std::coroutine_handle<promise_type>;

    // Hands control back to the caller of a nested sequence, or to the scheduler at the root.
    struct FinalAwaiter {
        // The awaiter protocol: always suspend, then transfer to the caller if there is one.
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    // Links a sequence to its caller and to the scheduler entry of the root sequence.
    struct promise_type {
        // Scheduler entry of the root sequence (null until started or awaited).
        detail::CoEntry* root = nullptr;
        // The awaiting sequence to resume when this one ends (null at the root).
        std::coroutine_handle<> continuation;
        // What escaped the body; rethrown in the caller or by the scheduler.
        std::exception_ptr exception;

        // Compiler hooks: lazy start, hand-back at the end, exceptions kept for the resumer.
        Co get_return_object() noexcept { return Co{Handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        // Kept, not rethrown: the resumer may be a parent frame further down a transfer chain.
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    // Runs a nested sequence inside the awaiting one and rethrows what escapes it.
    struct Awaiter {
        // The nested sequence; the Co temporary in the caller's frame still owns it.
        Handle child;
        // The awaiter protocol: link the child to the caller, then transfer into the child.
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume() const;
    };

    // An empty Co; starting it yields an already finished id.
    Co() = default;
    // Moving transfers the frame; copying is not allowed.
    Co(Co&& other) noexcept : handle_(other.Release()) {}
    Co& operator=(Co&& other) noexcept;
    Co(const Co&) = delete;
    Co& operator=(const Co&) = delete;
    // Destroys a frame that was never started or awaited.
    ~Co();

    // Whether this object still holds a sequence (false once moved from or started).
    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Awaiting a Co runs it as a sub-routine of the awaiting sequence.
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }
    // Gives up ownership of the frame (used by the scheduler).
    Handle Release() noexcept;

private:
    explicit Co(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Waits until the next frame.
struct NextFrame {
    // The awaiter protocol; await_suspend files the wait with the scheduler.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle waiting);
    void await_resume() const noexcept {}
};

// Waits until `seconds` of game time have passed, and at least until the next frame.
struct WaitSeconds {
    // Game seconds to wait, counted from the clock when the wait begins.
    double seconds = 0.0;
    // The awaiter protocol; await_suspend files the wait with the scheduler.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle waiting);
    void await_resume() const noexcept {}
};

// Waits until `predicate` holds, checked at each Tick from the next frame on.
struct WaitUntil {
    // The condition; it may read the sequence's locals, which outlive the wait.
    std::function<bool()> predicate;
    // The awaiter protocol; await_suspend files the wait with the scheduler.
    bool await_ready() const noexcept { return false; }
    void await_suspend(Co::Handle waiting);
    void await_resume() const noexcept {}
};

// Runs sequences on one thread, resuming them from Tick when their waits are over.
// It knows owners only as keys; StopAll(owner) ends everything filed under one.
class CoroutineScheduler {
public:
    // An empty scheduler at clock {0, 0}.
    CoroutineScheduler();
    // Destroys every remaining sequence's frames without resuming them.
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    // Runs `co` until its first wait and files it under `owner` (nonzero). A sequence that
    // ends without waiting gets an id that is already finished. Rethrows what escapes it.
    CoroutineId Start(OwnerKey owner, Co co);
    // Sets the clock that waits begun outside Tick are timed from; call at each frame start.
    void SetClock(FrameClock now);
    // The clock new waits are timed from.
    FrameClock Clock() const { return now_; }
    // Resumes, in start order, every sequence whose wait is over (sets the clock first).
    // Sequences started during this Tick wait for the next one.
    void Tick(FrameClock now);

    // Ends a sequence without resuming it; returns false if it was not running. A sequence
    // that is executing right now (e.g. stops itself) is destroyed as soon as it suspends.
    bool Stop(CoroutineId id);
    // Ends every sequence of `owner` as Stop does; returns how many it ended.
    std::size_t StopAll(OwnerKey owner);

    // Whether the sequence has neither finished nor been stopped.
    bool IsRunning(CoroutineId id) const;
    // Number of running sequences of `owner`.
    std::size_t RunningCount(OwnerKey owner) const;
    // Number of running sequences in total.
    std::size_t RunningCount() const;

private:
    class BusyScope;

    detail::CoEntry* Find(CoroutineId id) const;
    void Resume(detail::CoEntry& entry);
    bool WaitIsOver(detail::CoEntry& entry, FrameClock now);
    bool StopEntry(detail::CoEntry& entry);
    void Compact();

    std::vector<std::unique_ptr<detail::CoEntry>> entries_;
    FrameClock now_{};
    CoroutineId nextId_ = 1;
    int busyDepth_ = 0;
    int tickDepth_ = 0;
};

}  // namespace engine
