#include "engine/input/MoveInput.h"

#include <cmath>

namespace engine {

void MoveInput::Steer(Vector2 direction) {
    // A NaN from a degenerate pointer vector must not reach movement code.
    if (!std::isfinite(direction.x) || !std::isfinite(direction.y)) direction = Vector2::zero();
    direction_ = Vector2::ClampMagnitude(direction, 1.0f);
    steering_ = true;
}

void MoveInput::Release() {
    direction_ = Vector2::zero();
    steering_ = false;
}

MoveInput& MoveInput::Shared() {
    static MoveInput instance;
    return instance;
}

}  // namespace engine
