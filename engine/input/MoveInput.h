#pragma once
// The steering direction of pointer-driven movement (the floating on-screen stick). The front
// end writes it before each frame; game code reads it. No platform types here.

#include "engine/math/Vector2.h"

namespace engine {

// Current movement direction from pointer steering.
class MoveInput {
public:
    // Direction to move: x to the right of the screen, y up the screen; length 0..1, zero
    // when not steering or inside the dead zone.
    Vector2 direction() const { return direction_; }
    // True while a pointer is down and steering (even while the direction is zero).
    bool isSteering() const { return steering_; }
    // Sets the steering direction (longer vectors are cut to length 1); marks steering.
    void Steer(Vector2 direction);
    // Ends steering: the direction goes back to zero.
    void Release();

    // The instance the front end feeds and game code reads.
    static MoveInput& Shared();

private:
    Vector2 direction_;
    bool steering_ = false;
};

}  // namespace engine
