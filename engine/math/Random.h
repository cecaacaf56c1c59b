#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <cstdint>

namespace engine {

// Seedable pseudo-random source (PCG32, XSH-RR variant) whose sequence is the same
// on every platform and standard library, so seeded worlds and replays match.
// Every derived value uses only exact IEEE operations (+, *, /, sqrt), never sin/cos.
class Random {
public:
    // A generator started from seed; equal seeds give equal sequences.
    explicit Random(std::uint64_t seed = 0);

    // Restarts the sequence from seed.
    void Seed(std::uint64_t seed);

    // Next raw 32-bit output, uniform over all values.
    std::uint32_t NextUInt();
    // Uniform float in [0, 1], both ends reachable (24-bit resolution).
    float Value();
    // Uniform float between min and max, both inclusive; either order works.
    float Range(float min, float max);
    // Uniform int in [min, max) without modulo bias; min when max <= min.
    int Range(int min, int max);

    // Uniform point inside (or on) the unit ball.
    Vector3 InsideUnitSphere();
    // Uniform point inside (or on) the unit disc.
    Vector2 InsideUnitCircle();
    // Uniform unit-length direction.
    Vector3 OnUnitSphere();
    // Uniformly distributed rotation.
    Quaternion RotationUniform();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace engine
