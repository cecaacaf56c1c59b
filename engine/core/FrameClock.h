#pragma once
// The clock reading the frame loop hands to the schedulers, so they never read a global clock.

#include <cstdint>

namespace engine {

// Game time in seconds and the frame counter of the frame being run.
struct FrameClock {
    double time = 0.0;
    std::uint64_t frame = 0;
};

// Due times within this much of the clock count as reached: sums of frame times carry
// rounding noise, and delays arrive as floats (0.3f is 0.30000001), so a call due "at 5 s"
// must not slip a frame because of either. One microsecond is far below any frame time.
inline constexpr double kClockTolerance = 1e-6;

}  // namespace engine
