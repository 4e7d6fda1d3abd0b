#pragma once

#include <vector>

namespace engine {

// A value that varies with time, as a designer draws it: keys (time, value) joined by smooth
// cubic segments. Each inner key's slope is that of the line through its two neighbours, except
// that a key lower (or higher) than both neighbours is a flat bottom (or top), so the curve does
// not overshoot a trough or a peak; the first and last keys take the slope towards their only
// neighbour. Before the first key and after the last the curve holds their values. A curve
// without keys is 0; with one key, that key's value.
class AnimationCurve {
public:
    struct Key {
        float time = 0.0f;
        float value = 0.0f;
    };

    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Key> keys);

    float Evaluate(float time) const;
    const std::vector<Key>& GetKeys() const { return m_Keys; }

private:
    float Slope(std::size_t key) const;

    std::vector<Key> m_Keys;
};

} // namespace engine
