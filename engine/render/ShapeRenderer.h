#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

enum class ShapeKind : std::uint8_t { Box, Circle, Polygon, Line };

// A flat shape in one colour, centred on the object (local coordinates, world units before
// the object's scale): a box, a circle, a convex polygon or a thick line. A new shape renderer
// draws a 1 × 1 box; each Set call replaces the shape.
//
// The outline is worked out once per Set call, in local space; a frame only places it at the
// object's pose.
class ShapeRenderer final : public Renderer {
public:
    // Segments of a circle: round to the eye up to a circle that fills a phone screen.
    static constexpr int c_CircleSegments = 64;

    ShapeRenderer();

    ShapeKind GetShape() const { return m_Shape; }

    // A box of that width and height.
    void SetBox(Vec2 size);
    // A circle of that radius.
    void SetCircle(float radius);
    // A convex polygon, corners in order (at least three).
    void SetPolygon(std::vector<Vec2> corners);
    // A line from `from` to `to`, `thickness` wide, with square ends at the points.
    void SetLine(Vec2 from, Vec2 to, float thickness);

    Vec2 GetSize() const { return m_Size; }
    float GetRadius() const { return m_Radius; }
    const std::vector<Vec2>& GetCorners() const { return m_Corners; }
    Vec2 GetLineStart() const { return m_From; }
    Vec2 GetLineEnd() const { return m_To; }
    float GetThickness() const { return m_Thickness; }

    void Submit(DrawList& list) override;

private:
    // Works the fan out again from the shape's values.
    void Rebuild();

    ShapeKind m_Shape = ShapeKind::Box;
    Vec2 m_Size{1.0f, 1.0f};
    float m_Radius = 0.5f;
    std::vector<Vec2> m_Corners;
    Vec2 m_From;
    Vec2 m_To;
    float m_Thickness = 0.1f;
    // The shape as a convex fan in local space, first point first (empty: nothing to draw).
    std::vector<Vec2> m_Fan;
};

} // namespace engine
