#pragma once
// The clock reading the frame loop hands to the schedulers, so they never read a global clock.

#include <cstdint>

namespace engine {

// Game time in seconds and the frame counter of the frame being run.
struct FrameClock {
    double time = 0.0;
    std::uint64_t frame = 0;
};

}  // namespace engine
