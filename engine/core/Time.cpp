/*
 * Advances the scaled and unscaled clocks by one frame, its length first clamped to between zero
 * and a third of a second.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realSeconds) {
    const double unscaled = std::clamp(realSeconds, 0.0, static_cast<double>(c_MaximumDeltaTime));
    const double scaled = unscaled * m_TimeScale;
    m_UnscaledDeltaTime = static_cast<float>(unscaled);
    m_DeltaTime = static_cast<float>(scaled);
    m_UnscaledTime += unscaled;
    m_Time += scaled;
    ++m_FrameCount;
}

} // namespace engine
