/*
 * Turns a box, circle, polygon or line into a fan of local points and copies that fan into the
 * draw list each frame. The setters store their values and call Rebuild, which refills m_Fan;
 * Submit reads only m_Fan, so a shape value changed without a Rebuild would not show. Vertices
 * sample the white spot of the sprite atlas, which leaves the draw colour to decide what is seen.
 */
#include "engine/render/ShapeRenderer.h"

#include "engine/render/SpriteLibrary.h"

#include <array>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Unit circle points, counter-clockwise from +x.
const std::array<Vec2, ShapeRenderer::c_CircleSegments>& UnitCircle() {
    // Computed on the first call and kept, so circles of any radius scale the same points.
    static const auto points = [] {
        std::array<Vec2, ShapeRenderer::c_CircleSegments> circle;
        for (int i = 0; i < ShapeRenderer::c_CircleSegments; ++i) {
            const float angle = 2.0f * c_Pi * static_cast<float>(i) /
                                static_cast<float>(ShapeRenderer::c_CircleSegments);
            circle[static_cast<std::size_t>(i)] = {std::cos(angle), std::sin(angle)};
        }
        return circle;
    }();
    return points;
}

} // namespace

ShapeRenderer::ShapeRenderer() {
    Rebuild();
}

void ShapeRenderer::SetBox(Vec2 size) {
    m_Shape = ShapeKind::Box;
    m_Size = size;
    Rebuild();
}

void ShapeRenderer::SetCircle(float radius) {
    m_Shape = ShapeKind::Circle;
    m_Radius = radius;
    Rebuild();
}

void ShapeRenderer::SetPolygon(std::vector<Vec2> corners) {
    assert(corners.size() >= 3 && "a polygon needs at least three corners");
    m_Shape = ShapeKind::Polygon;
    m_Corners = std::move(corners);
    Rebuild();
}

void ShapeRenderer::SetLine(Vec2 from, Vec2 to, float thickness) {
    m_Shape = ShapeKind::Line;
    m_From = from;
    m_To = to;
    m_Thickness = thickness;
    Rebuild();
}

void ShapeRenderer::Rebuild() {
    m_Fan.clear();
    switch (m_Shape) {
    case ShapeKind::Box: {
        const Vec2 h = m_Size * 0.5f;
        m_Fan.assign({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
        break;
    }
    case ShapeKind::Circle: {
        // The centre, the rim, and the first rim point again to close it.
        m_Fan.push_back({0, 0});
        for (const Vec2 point : UnitCircle()) {
            m_Fan.push_back(point * m_Radius);
        }
        // With 64 segments the fan holds 66 points; without this last one the wedge between the
        // final rim point and the first would stay open.
        m_Fan.push_back(m_Fan[1]);
        break;
    }
    case ShapeKind::Polygon:
        m_Fan = m_Corners;
        break;
    case ShapeKind::Line: {
        const Vec2 along = m_To - m_From;
        const float length = along.Length();
        // A line without length has no direction to widen and would divide by zero below, so the
        // fan stays empty.
        if (length <= 0.0f) {
            break;
        }
        // A quarter turn of `along`, scaled to half the thickness. From (0, 0) to (4, 0) at
        // thickness 0.2, side is (0, 0.1) and the corners run counter-clockwise from (0, -0.1).
        const Vec2 side = Vec2{-along.y, along.x} * (0.5f * m_Thickness / length);
        m_Fan.assign({m_From - side, m_To - side, m_To + side, m_From + side});
        break;
    }
    }
}

void ShapeRenderer::Submit(DrawList& list) {
    const std::span<DrawVertex> out =
        list.AppendFan(DrawSpace::World, SpriteLibrary::GetAtlas(), m_Fan.size());
    if (out.empty()) {
        return;
    }
    const PlaneFrame frame = GetWorldFrame();
    const Color color = GetDrawColor();
    const Vec2 uv = SpriteLibrary::GetWhiteUv();
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = {frame(m_Fan[i]), uv, color};
    }
}

} // namespace engine
