#pragma once

#include "engine/core/Math.h"

namespace engine {

// An axis-aligned rectangle in canvas units (reference units from the canvas's bottom left).
struct UIRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // Min edges included, max edges excluded, so that neighbours never both contain a point.
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    // The point at fractions (0..1 per axis) of the rectangle, from its bottom left.
    Vec2 PointAt(Vec2 fraction) const { return {x + width * fraction.x, y + height * fraction.y}; }

    friend constexpr bool operator==(UIRect, UIRect) = default;
};

} // namespace engine
