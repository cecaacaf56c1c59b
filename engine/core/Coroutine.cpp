#include "engine/core/Coroutine.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace engine {

namespace detail {

enum class WaitKind { None, NextFrame, Seconds, Until };

struct CoEntry {
    CoroutineScheduler* scheduler = nullptr;
    CoroutineId id = 0;
    OwnerKey owner = 0;
    Co::Handle root;
    // The innermost frame of the nested chain: the one that is waiting.
    std::coroutine_handle<> current;

    WaitKind wait = WaitKind::None;
    std::uint64_t waitFrame = 0;
    double waitDue = 0.0;
    std::function<bool()> until;

    // Its frames are on the call stack: destroying them now would pull the stack away.
    bool executing = false;
    bool stopRequested = false;
    // Frames destroyed; the record only waits to be compacted away.
    bool dead = false;

    bool Live() const { return !dead && !stopRequested; }
};

}  // namespace detail

using detail::CoEntry;
using detail::WaitKind;

namespace {

CoEntry& RootOf(Co::Handle waiting) {
    CoEntry* root = waiting.promise().root;
    assert(root && "a sequence can only wait once a scheduler runs it");
    return *root;
}

void BeginWait(Co::Handle waiting, WaitKind kind, double seconds, std::function<bool()> until) {
    CoEntry& entry = RootOf(waiting);
    const FrameClock now = entry.scheduler->Clock();
    entry.current = waiting;
    entry.wait = kind;
    entry.waitFrame = now.frame;
    entry.waitDue = now.time + seconds;
    entry.until = std::move(until);
}

// Destroys the frames (and with them every nested frame and local) and marks the record dead.
// The handle is cleared first so that destructors of the sequence's locals that call back into
// the scheduler see it as gone.
void DestroyFrames(CoEntry& entry) {
    Co::Handle root = std::exchange(entry.root, {});
    entry.current = {};
    entry.dead = true;
    if (root) {
        root.destroy();
    }
    entry.until = nullptr;
}

}  // namespace

// --- Co ---

std::coroutine_handle<> Co::FinalAwaiter::await_suspend(Handle finished) noexcept {
    promise_type& promise = finished.promise();
    if (!promise.continuation) {
        return std::noop_coroutine();
    }
    if (promise.root) {
        promise.root->current = promise.continuation;
    }
    return promise.continuation;
}

std::coroutine_handle<> Co::Awaiter::await_suspend(Handle parent) noexcept {
    child.promise().root = parent.promise().root;
    child.promise().continuation = parent;
    return child;
}

void Co::Awaiter::await_resume() const {
    if (child && child.promise().exception) {
        std::rethrow_exception(child.promise().exception);
    }
}

Co& Co::operator=(Co&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            handle_.destroy();
        }
        handle_ = other.Release();
    }
    return *this;
}

Co::~Co() {
    if (handle_) {
        handle_.destroy();
    }
}

Co::Handle Co::Release() noexcept { return std::exchange(handle_, {}); }

// --- Awaitables ---

void NextFrame::await_suspend(Co::Handle waiting) { BeginWait(waiting, WaitKind::NextFrame, 0.0, nullptr); }

void WaitSeconds::await_suspend(Co::Handle waiting) { BeginWait(waiting, WaitKind::Seconds, seconds, nullptr); }

void WaitUntil::await_suspend(Co::Handle waiting) { BeginWait(waiting, WaitKind::Until, 0.0, std::move(predicate)); }

// --- Scheduler ---

// Keeps the entry list from being compacted while any scheduler call is on the stack, since
// those calls hold indices into it; the outermost one compacts on the way out.
class CoroutineScheduler::BusyScope {
public:
    explicit BusyScope(CoroutineScheduler& scheduler) : scheduler_(scheduler) { ++scheduler_.busyDepth_; }
    ~BusyScope() {
        if (--scheduler_.busyDepth_ == 0) {
            scheduler_.Compact();
        }
    }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    CoroutineScheduler& scheduler_;
};

CoroutineScheduler::CoroutineScheduler() = default;

CoroutineScheduler::~CoroutineScheduler() {
    ++busyDepth_;  // no compaction while locals' destructors may still call in
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        DestroyFrames(*entries_[i]);
    }
}

CoroutineId CoroutineScheduler::Start(OwnerKey owner, Co co) {
    assert(owner != 0 && "0 is never an owner");
    BusyScope busy(*this);
    auto record = std::make_unique<CoEntry>();
    CoEntry& entry = *record;
    entry.scheduler = this;
    entry.id = nextId_++;
    entry.owner = owner;
    entry.root = co.Release();
    entry.current = entry.root;
    entries_.push_back(std::move(record));
    if (!entry.root) {
        entry.dead = true;
        return entry.id;
    }
    entry.root.promise().root = &entry;
    Resume(entry);
    return entry.id;
}

void CoroutineScheduler::SetClock(FrameClock now) { now_ = now; }

void CoroutineScheduler::Tick(FrameClock now) {
    assert(tickDepth_ == 0 && "Tick is not re-entrant");
    BusyScope busy(*this);
    ++tickDepth_;
    struct TickDepthGuard {
        int& depth;
        ~TickDepthGuard() { --depth; }
    } guard{tickDepth_};
    now_ = now;
    const std::size_t startedBeforeTick = entries_.size();
    for (std::size_t i = 0; i < startedBeforeTick; ++i) {
        CoEntry& entry = *entries_[i];
        if (entry.Live() && WaitIsOver(entry, now)) {
            Resume(entry);
        }
    }
}

bool CoroutineScheduler::WaitIsOver(CoEntry& entry, FrameClock now) {
    if (now.frame <= entry.waitFrame) {
        return false;
    }
    switch (entry.wait) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return now.time + kClockTolerance >= entry.waitDue;
        case WaitKind::Until: break;
        case WaitKind::None: return false;
    }
    // The predicate is user code: it may throw or stop this very sequence, so it runs with the
    // entry marked executing, which defers a self-stop until it returns.
    entry.executing = true;
    bool holds = false;
    try {
        holds = entry.until();
    } catch (...) {
        entry.executing = false;
        DestroyFrames(entry);
        throw;
    }
    entry.executing = false;
    if (entry.stopRequested) {
        DestroyFrames(entry);
        return false;
    }
    return holds;
}

void CoroutineScheduler::Resume(CoEntry& entry) {
    entry.wait = WaitKind::None;
    entry.until = nullptr;
    entry.executing = true;
    entry.current.resume();
    entry.executing = false;
    if (!entry.root.done() && !entry.stopRequested) {
        return;
    }
    std::exception_ptr escaped = entry.root.promise().exception;
    DestroyFrames(entry);
    if (escaped) {
        std::rethrow_exception(escaped);
    }
}

bool CoroutineScheduler::StopEntry(CoEntry& entry) {
    if (!entry.Live()) {
        return false;
    }
    if (entry.executing) {
        entry.stopRequested = true;
    } else {
        DestroyFrames(entry);
    }
    return true;
}

bool CoroutineScheduler::Stop(CoroutineId id) {
    BusyScope busy(*this);
    CoEntry* entry = Find(id);
    return entry && StopEntry(*entry);
}

std::size_t CoroutineScheduler::StopAll(OwnerKey owner) {
    BusyScope busy(*this);
    std::size_t stopped = 0;
    // Index loop: destructors of stopped locals may start new sequences and grow the list.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        CoEntry& entry = *entries_[i];
        if (entry.owner == owner && StopEntry(entry)) {
            ++stopped;
        }
    }
    return stopped;
}

bool CoroutineScheduler::IsRunning(CoroutineId id) const {
    const CoEntry* entry = Find(id);
    return entry && entry->Live();
}

std::size_t CoroutineScheduler::RunningCount(OwnerKey owner) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [owner](const auto& e) { return e->owner == owner && e->Live(); }));
}

std::size_t CoroutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->Live(); }));
}

// Entries are appended with rising ids and compaction keeps their order, so ids stay sorted.
CoEntry* CoroutineScheduler::Find(CoroutineId id) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const auto& e, CoroutineId wanted) { return e->id < wanted; });
    return (it != entries_.end() && (*it)->id == id) ? it->get() : nullptr;
}

void CoroutineScheduler::Compact() {
    std::erase_if(entries_, [](const auto& e) { return e->dead; });
}

}  // namespace engine
