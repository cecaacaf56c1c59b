#pragma once
// The last frame times, oldest first, for the console's graph and the fps figure.

#include <array>
#include <cstddef>

namespace app {

class FrameTimeHistory {
public:
    static constexpr std::size_t kSize = 240;

    // Records one frame's length, seconds.
    void Add(float seconds);
    // Milliseconds, oldest first; `count()` of them are valid.
    const float* Millis() const { return ordered_.data(); }
    std::size_t count() const { return count_; }
    // Mean frames per second over the recorded frames (0 when none).
    float MeanFps() const;

private:
    std::array<float, kSize> ordered_{};
    std::size_t count_ = 0;
};

}  // namespace app
