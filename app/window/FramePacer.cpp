/*
 * Turns a frame-rate cap into the seconds left before the next frame may begin.
 */
#include "app/window/FramePacer.h"

namespace app {

double FramePacer::WaitBefore(int targetFrameRate, double previousStart, double now) {
    if (targetFrameRate <= 0) return 0.0;
    // At a cap of 50, a frame begun at 2.000 s and checked at 2.015 s gives 0.005 s; checked at
    // 2.030 s it is late and gives 0.
    const double wait = previousStart + 1.0 / targetFrameRate - now;
    return wait > 0.0 ? wait : 0.0;
}

}  // namespace app
