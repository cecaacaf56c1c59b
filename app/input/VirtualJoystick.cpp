/*
 * Turns one pointer's press, drag and release into a steering vector. Press claims the stick until
 * Release or Cancel, while knob and Direction work from the two stored points on every call.
 */
#include "app/input/VirtualJoystick.h"

#include <algorithm>

namespace app {

void VirtualJoystick::Press(long pointer, engine::Vector2 position) {
    // Tests presence, not value, so a pointer numbered 0 holds the stick too.
    if (pointer_) return;
    pointer_ = pointer;
    base_ = position;
    pointerPos_ = position;
}

void VirtualJoystick::Drag(long pointer, engine::Vector2 position) {
    if (pointer_ == pointer) pointerPos_ = position;
}

void VirtualJoystick::Release(long pointer) {
    if (pointer_ == pointer) pointer_.reset();
}

engine::Vector2 VirtualJoystick::knob() const {
    return base_ + engine::Vector2::ClampMagnitude(pointerPos_ - base_, config_.radius);
}

engine::Vector2 VirtualJoystick::Direction() const {
    if (!pointer_ || config_.radius <= 0.0f) return engine::Vector2::zero();
    const engine::Vector2 drag = pointerPos_ - base_;
    const float length = drag.magnitude() / config_.radius;
    // Capping at 0.99 keeps the divisor 1 - dead above zero. With radius 80 and dead zone 0.15, a
    // 46-pixel drag gives length 0.575 and strength 0.425 / 0.85 = 0.5.
    const float dead = std::clamp(config_.deadZone, 0.0f, 0.99f);
    if (length <= dead) return engine::Vector2::zero();
    // Rescaling past the dead zone avoids a jump from zero to the dead-zone length.
    const float strength = std::min(1.0f, (length - dead) / (1.0f - dead));
    const engine::Vector2 unit = drag.normalized();
    return engine::Vector2{unit.x, -unit.y} * strength;
}

}  // namespace app
