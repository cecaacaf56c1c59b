#pragma once
// Delayed calls by name: callbacks due at a game time, filed under an owner key and a name so
// the owner can cancel them by name or all at once.
//
// Exceptions: a callback's exception propagates out of RunDue. The call that threw is already
// gone (a repeating one stays scheduled for its next time); the calls RunDue had not reached
// yet run at the next RunDue.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/FrameClock.h"
#include "engine/core/OwnerKey.h"

namespace engine {

// Runs named callbacks once their due time has come, earliest first, on one thread.
class DelayedCalls {
public:
    // Calls `fn` once at the first RunDue whose time is >= `dueTime` (absolute game time).
    void Schedule(OwnerKey owner, std::string name, double dueTime, std::function<void()> fn);
    // Calls `fn` at `dueTime`, then every `interval` seconds after that due time (not after
    // the time it actually ran, so the rhythm does not drift). A run is at most once per
    // RunDue, so after a long frame the missed runs follow one per RunDue.
    void ScheduleRepeating(OwnerKey owner, std::string name, double dueTime, double interval, std::function<void()> fn);

    // Removes every pending call of `name` on `owner`; returns how many it removed.
    std::size_t Cancel(OwnerKey owner, std::string_view name);
    // Removes every pending call of `owner`; returns how many it removed.
    std::size_t CancelAll(OwnerKey owner);

    // Whether a call of `name` is pending on `owner` (a repeating call is, even while it runs).
    bool IsPending(OwnerKey owner, std::string_view name) const;
    // Whether any call is pending on `owner`.
    bool IsPending(OwnerKey owner) const;
    // Number of pending calls in total.
    std::size_t PendingCount() const { return due_.size() + scheduledDuringRun_.size(); }

    // Runs every call due by `now.time`: earliest due first, equal times in scheduling order.
    // Calls scheduled while it runs wait for the next RunDue, whatever their due time.
    void RunDue(FrameClock now);

private:
    struct Call {
        OwnerKey owner = 0;
        std::string name;
        double due = 0.0;
        double interval = 0.0;
        bool repeating = false;
        std::uint64_t order = 0;
        // Shared so a repeating call's next run can be queued before this run starts.
        std::shared_ptr<const std::function<void()>> fn;
    };
    class RunScope;

    void Add(Call call);
    void PushDue(Call call);
    template <class Match>
    std::size_t RemoveIf(Match match);
    template <class Match>
    bool AnyOf(Match match) const;

    // A min-heap on (due, order).
    std::vector<Call> due_;
    // Calls added while RunDue runs; merged into due_ when it returns.
    std::vector<Call> scheduledDuringRun_;
    std::uint64_t nextOrder_ = 0;
    bool running_ = false;
};

}  // namespace engine
