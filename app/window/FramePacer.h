#pragma once
// Keeps the loop at the player's frame-rate cap (the settings' frameRateCap), for displays
// where vsync is off or runs faster.

namespace app {

class FramePacer {
public:
    // Seconds to wait before a frame may begin at `now`, when the previous one began at
    // `previousStart`; 0 when there is no cap (-1 or 0) or the frame is late.
    static double WaitBefore(int targetFrameRate, double previousStart, double now);
};

}  // namespace app
