/*
 * Keeps named callbacks in a heap sorted by due time and runs the ones that have come due. Both
 * schedule methods go through Add, which numbers the call and puts it in the heap, or in a side
 * list while RunDue is looping. RunScope merges that list into the heap when RunDue ends, by
 * return or by exception. Cancelling and querying look at both containers, so a call counts as
 * pending in either.
 */
#include "engine/core/DelayedCalls.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {

namespace {

// Heap order for std::push_heap/pop_heap: the root is the earliest call.
template <class C>
bool RunsLater(const C& a, const C& b) {
    // The standard heap functions keep the largest element in front, so "larger" has to mean
    // later. Of two calls due at 5.0 with orders 3 and 4, order 3 runs first.
    return a.due != b.due ? a.due > b.due : a.order > b.order;
}

}  // namespace

// Marks RunDue as running and, however it leaves, moves the calls scheduled meanwhile in.
class DelayedCalls::RunScope {
public:
    explicit RunScope(DelayedCalls& calls) : calls_(calls) { calls_.running_ = true; }
    ~RunScope() {
        calls_.running_ = false;
        for (Call& call : calls_.scheduledDuringRun_) {
            // PushDue instead of Add, so each call keeps the order number it got when scheduled.
            calls_.PushDue(std::move(call));
        }
        calls_.scheduledDuringRun_.clear();
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    DelayedCalls& calls_;
};

void DelayedCalls::Schedule(OwnerKey owner, std::string name, double dueTime, std::function<void()> fn) {
    Add(Call{owner, std::move(name), dueTime, 0.0, false, 0,
             std::make_shared<const std::function<void()>>(std::move(fn))});
}

void DelayedCalls::ScheduleRepeating(OwnerKey owner, std::string name, double dueTime, double interval,
                                     std::function<void()> fn) {
    Add(Call{owner, std::move(name), dueTime, interval, true, 0,
             std::make_shared<const std::function<void()>>(std::move(fn))});
}

void DelayedCalls::Add(Call call) {
    assert(call.owner != 0 && "0 is never an owner");
    call.order = nextOrder_++;
    if (running_) {
        scheduledDuringRun_.push_back(std::move(call));
    } else {
        PushDue(std::move(call));
    }
}

void DelayedCalls::PushDue(Call call) {
    due_.push_back(std::move(call));
    std::push_heap(due_.begin(), due_.end(), RunsLater<Call>);
}

void DelayedCalls::RunDue(FrameClock now) {
    assert(!running_ && "RunDue is not re-entrant");
    RunScope scope(*this);
    while (!due_.empty() && due_.front().due <= now.time + kClockTolerance) {
        std::pop_heap(due_.begin(), due_.end(), RunsLater<Call>);
        Call call = std::move(due_.back());
        due_.pop_back();
        // Removed before it runs; a repeating call's next run is queued first, so the
        // callback can cancel it by name like any other pending call.
        auto fn = call.fn;
        if (call.repeating) {
            call.due += call.interval;
            // running_ is still set, so this lands in the side list and the loop cannot pick it up
            // again, even with an interval of 0. Due at 1.0 with interval 0.5 and a clock of 2.2,
            // it runs once now and is queued for 1.5.
            Add(std::move(call));
        }
        (*fn)();
    }
}

template <class Match>
std::size_t DelayedCalls::RemoveIf(Match match) {
    const std::size_t removed = std::erase_if(due_, match) + std::erase_if(scheduledDuringRun_, match);
    // Erasing can break the heap order that pop_heap needs, also when a callback cancels in the
    // middle of RunDue.
    std::make_heap(due_.begin(), due_.end(), RunsLater<Call>);
    return removed;
}

template <class Match>
bool DelayedCalls::AnyOf(Match match) const {
    return std::any_of(due_.begin(), due_.end(), match) ||
           std::any_of(scheduledDuringRun_.begin(), scheduledDuringRun_.end(), match);
}

std::size_t DelayedCalls::Cancel(OwnerKey owner, std::string_view name) {
    return RemoveIf([&](const Call& c) { return c.owner == owner && c.name == name; });
}

std::size_t DelayedCalls::CancelAll(OwnerKey owner) {
    return RemoveIf([&](const Call& c) { return c.owner == owner; });
}

bool DelayedCalls::IsPending(OwnerKey owner, std::string_view name) const {
    return AnyOf([&](const Call& c) { return c.owner == owner && c.name == name; });
}

bool DelayedCalls::IsPending(OwnerKey owner) const {
    return AnyOf([&](const Call& c) { return c.owner == owner; });
}

}  // namespace engine
