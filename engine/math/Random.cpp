#include "engine/math/Random.h"

#include <cmath>

namespace engine {

namespace {

constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
// Stream selector; any value works, this one matches the published PCG32 demo
// so the generator can be checked against its known output.
constexpr std::uint64_t kStream = 54u;

// Rejects near-zero samples before normalising, where direction is unreliable.
constexpr float kMinDirectionSqrLength = 1e-6f;

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    increment_ = (kStream << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

std::uint32_t Random::NextUInt() {
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

// Top 24 bits over 2^24 - 1: exact integers divided once, so 0 and 1 are both
// reachable and no result can round past 1.
float Random::Value() {
    constexpr float kMaxMantissaInt = 16777215.0f;
    return static_cast<float>(NextUInt() >> 8u) / kMaxMantissaInt;
}

float Random::Range(float min, float max) {
    // Double keeps (max - min) finite even for opposite huge bounds.
    const double t = Value();
    const auto value = static_cast<float>(min + (static_cast<double>(max) - min) * t);
    const float lo = min < max ? min : max;
    const float hi = min < max ? max : min;
    return value < lo ? lo : (value > hi ? hi : value);
}

// Rejection of the lowest (2^32 mod span) outputs makes every residue equally likely.
int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    const std::uint32_t threshold = (0u - span) % span;
    std::uint32_t draw = NextUInt();
    while (draw < threshold) draw = NextUInt();
    return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        const Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        const Vector3 p = InsideUnitSphere();
        if (p.sqrMagnitude() >= kMinDirectionSqrLength) return p.normalized();
    }
}

// Marsaglia's method: two points in the unit disc give a uniform point on the
// 3-sphere, i.e. a uniform rotation, with one square root and no trigonometry.
Quaternion Random::RotationUniform() {
    Vector2 first;
    do {
        first = InsideUnitCircle();
    } while (first.sqrMagnitude() >= 1.0f);
    Vector2 second;
    do {
        second = InsideUnitCircle();
    } while (second.sqrMagnitude() < kMinDirectionSqrLength || second.sqrMagnitude() >= 1.0f);
    const float scale = std::sqrt((1.0f - first.sqrMagnitude()) / second.sqrMagnitude());
    return Quaternion::Normalize({first.x, first.y, second.x * scale, second.y * scale});
}

}  // namespace engine
