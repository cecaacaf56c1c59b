#include "app/ui/FrameTimeHistory.h"

#include <algorithm>
#include <numeric>

namespace app {

void FrameTimeHistory::Add(float seconds) {
    // Kept in order so the graph reads the array as is; 240 floats move cheaply.
    if (count_ == kSize) {
        std::rotate(ordered_.begin(), ordered_.begin() + 1, ordered_.end());
        ordered_[kSize - 1] = seconds * 1000.0f;
        return;
    }
    ordered_[count_++] = seconds * 1000.0f;
}

float FrameTimeHistory::MeanFps() const {
    const float total = std::accumulate(ordered_.begin(), ordered_.begin() + static_cast<long>(count_), 0.0f);
    return total > 0.0f ? 1000.0f * float(count_) / total : 0.0f;
}

}  // namespace app
