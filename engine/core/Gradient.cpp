/*
 * Sorts colour keys once at construction, so that each evaluation can walk them in order to the
 * first key at or after the clamped position and blend from the key before it.
 */
#include "engine/core/Gradient.h"

#include <algorithm>

namespace engine {

Gradient::Gradient(std::vector<Key> keys)
    : m_Keys(std::move(keys)) {
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
}

Color Gradient::Evaluate(float t) const {
    if (m_Keys.empty()) {
        return {};
    }
    t = Clamp01(t);
    if (t <= m_Keys.front().time) {
        return m_Keys.front().color;
    }
    if (t >= m_Keys.back().time) {
        return m_Keys.back().color;
    }
    for (std::size_t i = 1; i < m_Keys.size(); ++i) {
        const Key& next = m_Keys[i];
        if (t <= next.time) {
            const Key& previous = m_Keys[i - 1];
            const float span = next.time - previous.time;
            // With keys at 0.2 and 0.6, t = 0.3 gives 0.1 / 0.4, a quarter of the way to the later
            // key.
            return span > 0.0f ? Color::Lerp(previous.color, next.color, (t - previous.time) / span)
                               : next.color;
        }
    }
    return m_Keys.back().color;
}

} // namespace engine
