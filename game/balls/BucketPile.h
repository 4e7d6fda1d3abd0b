#pragma once

#include "engine/core/Math.h"

#include <span>
#include <vector>

// The balls a bucket is drawn holding: disc centres packed in rows inside a cup (a trapezoid
// hanging below its rim at y = 0, in the cup's own units), and a few rows heaped above the rim
// for a bucket fuller than its cup. Which discs show is the count's business: the lowest ones
// under the cup's gravity, so that a tipped cup's pile lies against its lower wall and runs
// out of its mouth as it empties.
class BucketPile {
public:
    struct Shape {
        // Half widths of the cup's inside at the rim and at the bottom, and its depth.
        float rimHalfWidth = 1.7f;
        float bottomHalfWidth = 1.3f;
        float depth = 2.7f;
        // The drawn balls' radius.
        float radius = 0.3f;
        // The heap above the rim: its height (0 for none).
        float moundHeight = 0.0f;
    };

    // Lays the discs out again for a cup of that shape.
    void Build(const Shape& _Shape);
    const Shape& GetShape() const { return m_Shape; }

    // The discs inside the cup, and those of the heap over it.
    int Capacity() const { return m_Inside; }
    int MoundCapacity() const { return static_cast<int>(m_Points.size()) - m_Inside; }

    // How many discs a bucket holding `_Count` balls shows: every ball while they fit, then a
    // full cup under a heap that grows with the count's ratio to the capacity (full at
    // c_MoundFullRatio times it), so that 89 looks fuller than 30. A tipped cup shows no heap.
    int VisibleFor(int _Count, bool _Upright) const;
    static constexpr float c_MoundFullRatio = 8.0f;

    // The `_Count` lowest discs along `_Down`, the cup's gravity as a unit vector in its own
    // axes, among the cup's (and the heap's, `_WithMound`); within a row the middle first, so
    // that a heap is a dome. The span lasts until the next call.
    std::span<const engine::Vec2> Lowest(int _Count, engine::Vec2 _Down, bool _WithMound);

private:
    Shape m_Shape;
    // The cup's discs first, bottom row first, then the heap's.
    std::vector<engine::Vec2> m_Points;
    int m_Inside = 0;
    // Reused by Lowest.
    std::vector<float> m_Keys;
    std::vector<int> m_Order;
    std::vector<engine::Vec2> m_Chosen;
};
