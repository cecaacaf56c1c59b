#pragma once
// The touch-gesture layer stand-in: each frame it turns the pointer stick (MoveInput::Shared(),
// which the windowed front end's joystick and the headless runner's move commands write) or,
// when no pointer steers, the WASD and arrow keys into one movement direction, and hands it to
// its listeners. The direction is in the floor plane: x right, y forward (away from the camera).
//
// Listeners get a direction every frame, zero included, so a released stick stops the
// character. A pointer that is down wins over the keys, even inside its dead zone.

#include "engine/core/Event.h"
#include "engine/input/Keyboard.h"
#include "engine/input/MoveInput.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

class GestureInput : public Component {
public:
    // Whether WASD and the arrow keys steer when no pointer does.
    bool useKeyboard = true;

    // Raised every frame with the direction of that frame (length 0..1).
    Event<Vector2> OnMove;

    // The direction of the last frame.
    Vector2 Direction() const { return direction_; }
    // The direction the given sources give now (keys combine; diagonals are cut to length 1).
    static Vector2 ReadDirection(const MoveInput& pointer, const Keyboard* keys);

    // Reads the sources and raises OnMove.
    void Update() override;
    // Announces a stop, so a listener does not keep the last direction while this is off.
    void OnDisable() override;

    // Serialised fields.
    static void Describe(auto& type) { type.Field("useKeyboard", &GestureInput::useKeyboard); }

private:
    Vector2 direction_;
};

}  // namespace engine
