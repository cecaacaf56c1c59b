#pragma once
// Owner of every live tween and sequence; the engine advances it once per frame, on game
// time, after the updates and the resumed sequences (see engine/loop/Engine.h).
//
// Callbacks run inside Update and may make, kill or complete tweens, the running one
// included: ended tweens are only marked during the pass and dropped after it, and tweens
// made during a pass first run at the next one.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Object;

namespace detail {
struct TweenState;
struct SequenceState;
}  // namespace detail

class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Runs every playing tween and sequence `dt` seconds further, then drops the ended ones.
    void Update(float dt);

    // Takes in a new tween; it starts at the next pass unless a sequence takes it over first.
    void Add(std::shared_ptr<detail::TweenState> tween);
    // Takes in a new sequence; it waits for Play.
    void Add(std::shared_ptr<detail::SequenceState> sequence);
    // The number of the next pass (a sequence played now starts at that pass).
    std::uint64_t NextPass() const { return pass_ + 1; }

    // Kills, without completing, every tween animating `target`; returns how many.
    std::size_t KillTweensOf(const Object* target);
    // Tweens that have not ended, sequence members included.
    std::size_t ActiveTweenCount() const;
    // Sequences that have not ended, played or not.
    std::size_t ActiveSequenceCount() const;

private:
    void DropEnded();

    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    std::vector<std::shared_ptr<detail::SequenceState>> sequences_;
    std::uint64_t pass_ = 0;
    bool inPass_ = false;
};

}  // namespace engine
