/*
 * Picks one movement direction per frame from the pointer or the keys, stores it and raises it to
 * the listeners.
 */
#include "engine/input/GestureInput.h"

#include "engine/loop/Engine.h"

namespace engine {

namespace {
float Axis(const Keyboard& keys, Key plus, Key plusAlt, Key minus, Key minusAlt) {
    float value = 0.0f;
    if (keys.GetKey(plus) || keys.GetKey(plusAlt)) value += 1.0f;
    if (keys.GetKey(minus) || keys.GetKey(minusAlt)) value -= 1.0f;
    return value;
}
}  // namespace

Vector2 GestureInput::ReadDirection(const MoveInput& pointer, const Keyboard* keys) {
    if (pointer.isSteering() || !keys) return pointer.direction();
    // Opposite keys cancel to 0 on their axis; D with W gives (1, 1), which the clamp shortens to
    // about (0.707, 0.707).
    const Vector2 fromKeys{Axis(*keys, Key::D, Key::RightArrow, Key::A, Key::LeftArrow),
                           Axis(*keys, Key::W, Key::UpArrow, Key::S, Key::DownArrow)};
    return Vector2::ClampMagnitude(fromKeys, 1.0f);
}

void GestureInput::Update() {
    direction_ = ReadDirection(MoveInput::Shared(), useKeyboard ? &Engine::Current().keyboard() : nullptr);
    OnMove.Raise(direction_);
}

void GestureInput::OnDisable() {
    // Cleared before the event, so a listener that calls Direction() also sees zero.
    direction_ = Vector2::zero();
    OnMove.Raise(direction_);
}

}  // namespace engine
