#include "engine/input/Keyboard.h"

namespace engine {
namespace {

// Rejects None and values outside the enum so they cannot index the key sets.
bool IsRealKey(Key key) {
    const auto index = static_cast<std::size_t>(key);
    return key != Key::None && index < KeyCount;
}

std::size_t Index(Key key) { return static_cast<std::size_t>(key); }

}  // namespace

void Keyboard::QueuePress(Key key) {
    if (IsRealKey(key)) {
        queue_.push_back({key, true});
    }
}

void Keyboard::QueueRelease(Key key) {
    if (IsRealKey(key)) {
        queue_.push_back({key, false});
    }
}

void Keyboard::BeginFrame() {
    wentDown_.reset();
    wentUp_.reset();
    while (!queue_.empty() && Apply(queue_.front())) {
        queue_.pop_front();
    }
}

bool Keyboard::Apply(const QueuedEvent& event) {
    const std::size_t index = Index(event.key);
    if (held_[index] == event.pressed) {
        return true;  // Key repeat or a release of a key that is not held: nothing changes.
    }
    if (wentDown_[index] || wentUp_[index]) {
        return false;
    }
    held_[index] = event.pressed;
    (event.pressed ? wentDown_ : wentUp_)[index] = true;
    return true;
}

bool Keyboard::GetKey(Key key) const { return IsRealKey(key) && held_[Index(key)]; }

bool Keyboard::GetKeyDown(Key key) const { return IsRealKey(key) && wentDown_[Index(key)]; }

bool Keyboard::GetKeyUp(Key key) const { return IsRealKey(key) && wentUp_[Index(key)]; }

void Keyboard::Reset() {
    queue_.clear();
    held_.reset();
    wentDown_.reset();
    wentUp_.reset();
}

}  // namespace engine
