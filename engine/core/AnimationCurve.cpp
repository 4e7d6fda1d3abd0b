#include "engine/core/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys)
    : m_Keys(std::move(keys)) {
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

float AnimationCurve::Slope(std::size_t key) const {
    const std::size_t before = key == 0 ? 0 : key - 1;
    const std::size_t after = std::min(key + 1, m_Keys.size() - 1);
    const float rise = m_Keys[key].value - m_Keys[before].value;
    const float fall = m_Keys[after].value - m_Keys[key].value;
    // A peak or a trough stays flat, so that the curve never overshoots its keys there.
    if (before != key && after != key && rise * fall <= 0.0f) {
        return 0.0f;
    }
    const float span = m_Keys[after].time - m_Keys[before].time;
    return span > 0.0f ? (m_Keys[after].value - m_Keys[before].value) / span : 0.0f;
}

float AnimationCurve::Evaluate(float time) const {
    if (m_Keys.empty()) {
        return 0.0f;
    }
    if (time <= m_Keys.front().time) {
        return m_Keys.front().value;
    }
    if (time >= m_Keys.back().time) {
        return m_Keys.back().value;
    }
    // The segment whose end is the first key past `time`.
    const auto end = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                      [](float t, const Key& k) { return t < k.time; });
    const auto i = static_cast<std::size_t>(end - m_Keys.begin());
    const Key& a = m_Keys[i - 1];
    const Key& b = m_Keys[i];
    const float span = b.time - a.time;
    if (span <= 0.0f) {
        return b.value;
    }
    // Cubic Hermite between the two keys, with their slopes scaled to the segment.
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * span * Slope(i - 1) + h01 * b.value + h11 * span * Slope(i);
}

} // namespace engine
