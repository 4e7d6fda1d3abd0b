/*
 * Reduces the recorded frame times to one line of text, working on a sorted copy so the recording
 * keeps its order.
 */
#include "engine/platform/FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace engine {

std::string FrameStats::Summary() const {
    if (m_Frames.empty()) {
        return "frame-stats frames=0";
    }
    std::vector<double> sorted = m_Frames;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t count = sorted.size();
    const double mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / count;
    // Integer division rounds down, and the floor of 1 keeps short runs from dividing by zero: 119
    // frames average the slowest 5, 10 frames the slowest 1.
    const std::size_t heavyCount = std::max<std::size_t>(1, count / 20);
    const double heavy =
        std::accumulate(sorted.end() - static_cast<long>(heavyCount), sorted.end(), 0.0) /
        heavyCount;
    char line[160];
    std::snprintf(line, sizeof line,
                  "frame-stats frames=%zu mean_ms=%.4f p50_ms=%.4f heavy_ms=%.4f max_ms=%.4f",
                  count, mean, sorted[count / 2], heavy, sorted.back());
    return line;
}

} // namespace engine
