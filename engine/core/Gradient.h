#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace engine {

// A colour that varies along [0, 1], as a designer draws it: colour keys at positions, blended
// linearly (every channel, alpha included) between neighbouring keys and held beyond the first
// and last keys. A gradient without keys is white.
class Gradient {
public:
    struct Key {
        float time = 0.0f;
        Color color;
    };

    Gradient() = default;
    // Keys in any order; they are kept sorted by time (keys of equal time keep their order).
    explicit Gradient(std::vector<Key> keys);

    // The colour at `t`; t outside [0, 1] is clamped.
    Color Evaluate(float t) const;
    const std::vector<Key>& GetKeys() const { return m_Keys; }

private:
    std::vector<Key> m_Keys;
};

} // namespace engine
