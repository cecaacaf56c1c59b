#pragma once
// The floating on-screen stick: its base appears where the pointer goes down; dragging away
// from the base steers, releasing stops. Pure geometry in window pixels (y grows downwards),
// so it is tested without a window.

#include <optional>

#include "engine/math/Vector2.h"

namespace app {

class VirtualJoystick {
public:
    struct Config {
        // Drag distance, pixels, at which the direction reaches full length.
        float radius = 80.0f;
        // Fraction of the radius inside which the stick reads as centred.
        float deadZone = 0.15f;
    };

    VirtualJoystick() : VirtualJoystick(Config{}) {}
    explicit VirtualJoystick(Config config) : config_(config) {}

    // A pointer went down at `position`: the base is placed there. `pointer` tells fingers
    // apart; a second pointer while one steers is ignored.
    void Press(long pointer, engine::Vector2 position);
    // The pointer moved; ignored for pointers that do not steer.
    void Drag(long pointer, engine::Vector2 position);
    // The pointer went up; the stick stops when it was the steering one.
    void Release(long pointer);
    // Forgets any pointer (e.g. when the window loses focus).
    void Cancel() { pointer_.reset(); }

    // Whether a pointer steers now.
    bool isHeld() const { return pointer_.has_value(); }
    // Where the base sits (valid while held).
    engine::Vector2 base() const { return base_; }
    // Where the knob is drawn: the pointer, kept within the radius of the base.
    engine::Vector2 knob() const;
    // Movement direction with y up the screen; length 0..1, rescaled so that it grows from
    // zero at the edge of the dead zone; zero when not held.
    engine::Vector2 Direction() const;
    const Config& config() const { return config_; }

private:
    Config config_;
    std::optional<long> pointer_;
    engine::Vector2 base_;
    engine::Vector2 pointerPos_;
};

}  // namespace app
