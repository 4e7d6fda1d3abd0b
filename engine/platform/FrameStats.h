#pragma once

#include <string>
#include <vector>

namespace engine {

// The wall time of each frame of a run, summarised at its end (`--frame-stats`): the way to
// compare two builds on the same work, the browser's against the desktop's above all. One line:
//   frame-stats frames=N mean_ms=M p50_ms=P heavy_ms=H max_ms=X
// where `heavy` is the mean of the slowest 5% of the frames: the cost of the heaviest frames,
// with a single stray hiccup (a page fault, a collection) diluted.
class FrameStats {
public:
    void Add(double milliseconds) { m_Frames.push_back(milliseconds); }
    bool IsEmpty() const { return m_Frames.empty(); }
    std::string Summary() const;

private:
    std::vector<double> m_Frames;
};

} // namespace engine
