#pragma once
// A rigid body: marks an object as a moving body. No dynamics are simulated (nothing falls or
// is pushed); the settings are stored for the movement code and for scene files. Trigger
// contacts do not need one.

#include "engine/scene/Component.h"

namespace engine {

class Rigidbody : public Component {
public:
    // Moved by code only, never by forces.
    bool isKinematic = false;
    // Whether gravity would apply (stored only).
    bool useGravity = true;

    static void Describe(auto& type) {
        type.Field("isKinematic", &Rigidbody::isKinematic);
        type.Field("useGravity", &Rigidbody::useGravity);
    }
};

}  // namespace engine
