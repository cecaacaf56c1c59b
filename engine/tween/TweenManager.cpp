#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/tween/SequenceState.h"
#include "engine/tween/TweenState.h"

namespace engine {

namespace {

// Drops the callbacks of an ended tween, so captures (a handle to itself, say) are freed.
void Release(detail::TweenState& t) {
    t.get = nullptr;
    t.set = nullptr;
    t.onUpdate.reset();
    t.onComplete = nullptr;
}

// Hands an ended sequence's members back to the manager, which drops them in the same sweep.
void Release(detail::SequenceState& s) {
    for (detail::SequenceItem& item : s.items)
        if (item.tween) item.tween->owner = nullptr;
    s.items.clear();
    s.onComplete = nullptr;
}

// Clears the pass flag even when a callback throws.
struct PassGuard {
    bool& flag;
    explicit PassGuard(bool& f) : flag(f) { flag = true; }
    ~PassGuard() { flag = false; }
};

}  // namespace

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    for (const auto& s : sequences_) {
        detail::KillSequence(*s);
        Release(*s);
    }
    for (const auto& t : tweens_) {
        detail::KillTween(*t);
        Release(*t);
    }
}

void TweenManager::Update(float dt) {
    if (inPass_) return;  // a callback that runs a frame: the outer pass finishes the work
    PassGuard guard(inPass_);
    ++pass_;
    const double step = dt > 0.0f ? dt : 0.0;
    // Index loops: callbacks may add tweens (which wait for the next pass) and grow the lists.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        detail::TweenState& t = *tweens_[i];
        if (t.finished || t.owner || t.firstPass > pass_) continue;
        detail::RunTween(t, t.time + step);
    }
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        detail::SequenceState& s = *sequences_[i];
        if (!s.playing || s.finished || s.firstPass > pass_) continue;
        detail::RunSequence(s, step);
    }
    DropEnded();
}

void TweenManager::DropEnded() {
    std::erase_if(sequences_, [](const std::shared_ptr<detail::SequenceState>& s) {
        if (!s->finished) return false;
        Release(*s);
        return true;
    });
    std::erase_if(tweens_, [](const std::shared_ptr<detail::TweenState>& t) {
        if (!t->finished || t->owner) return false;
        Release(*t);
        return true;
    });
}

void TweenManager::Add(std::shared_ptr<detail::TweenState> tween) {
    tween->firstPass = NextPass();
    tweens_.push_back(std::move(tween));
}

void TweenManager::Add(std::shared_ptr<detail::SequenceState> sequence) { sequences_.push_back(std::move(sequence)); }

std::size_t TweenManager::KillTweensOf(const Object* target) {
    if (!target) return 0;
    const ObjectId id = target->Id();
    std::size_t killed = 0;
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        detail::TweenState& t = *tweens_[i];
        if (t.finished || t.target != id) continue;
        detail::KillTween(t);
        ++killed;
    }
    return killed;
}

std::size_t TweenManager::ActiveTweenCount() const {
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished; }));
}

std::size_t TweenManager::ActiveSequenceCount() const {
    return static_cast<std::size_t>(
        std::count_if(sequences_.begin(), sequences_.end(), [](const auto& s) { return !s->finished; }));
}

}  // namespace engine
