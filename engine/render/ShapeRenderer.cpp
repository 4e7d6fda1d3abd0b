#include "engine/render/ShapeRenderer.h"

#include "engine/render/SpriteLibrary.h"

#include <array>
#include <cassert>
#include <cmath>

namespace engine {

namespace {

// Unit circle points, counter-clockwise from +x.
const std::array<Vec2, ShapeRenderer::c_CircleSegments>& UnitCircle() {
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

void ShapeRenderer::SetBox(Vec2 size) {
    m_Shape = ShapeKind::Box;
    m_Size = size;
}

void ShapeRenderer::SetCircle(float radius) {
    m_Shape = ShapeKind::Circle;
    m_Radius = radius;
}

void ShapeRenderer::SetPolygon(std::vector<Vec2> corners) {
    assert(corners.size() >= 3 && "a polygon needs at least three corners");
    m_Shape = ShapeKind::Polygon;
    m_Corners = std::move(corners);
}

void ShapeRenderer::SetLine(Vec2 from, Vec2 to, float thickness) {
    m_Shape = ShapeKind::Line;
    m_From = from;
    m_To = to;
    m_Thickness = thickness;
}

void ShapeRenderer::Submit(DrawList& list) {
    const PlaneFrame frame = GetWorldFrame();
    const Color color = GetDrawColor();
    const TextureId atlas = SpriteLibrary::GetAtlas();
    const Vec2 uv = SpriteLibrary::GetWhiteUv();
    auto vertex = [&](Vec2 local) { return DrawVertex{frame(local), uv, color}; };

    switch (m_Shape) {
    case ShapeKind::Box: {
        const Vec2 h = m_Size * 0.5f;
        const DrawVertex corners[4] = {vertex({-h.x, -h.y}), vertex({h.x, -h.y}),
                                       vertex({h.x, h.y}), vertex({-h.x, h.y})};
        list.AddFan(DrawSpace::World, atlas, corners);
        break;
    }
    case ShapeKind::Circle: {
        std::array<DrawVertex, c_CircleSegments + 2> fan;
        fan[0] = vertex({0, 0});
        const auto& circle = UnitCircle();
        for (std::size_t i = 0; i < circle.size(); ++i) {
            fan[i + 1] = vertex(circle[i] * m_Radius);
        }
        fan[circle.size() + 1] = fan[1];
        list.AddFan(DrawSpace::World, atlas, fan);
        break;
    }
    case ShapeKind::Polygon: {
        // A small fixed buffer covers every polygon the game makes; longer ones go in pieces
        // that share the first corner.
        constexpr std::size_t c_Chunk = 32;
        std::array<DrawVertex, c_Chunk> fan;
        fan[0] = vertex(m_Corners[0]);
        for (std::size_t start = 1; start + 1 < m_Corners.size(); start += c_Chunk - 2) {
            std::size_t count = 1;
            for (std::size_t i = start; i < m_Corners.size() && count < c_Chunk; ++i) {
                fan[count++] = vertex(m_Corners[i]);
            }
            list.AddFan(DrawSpace::World, atlas, std::span<const DrawVertex>(fan.data(), count));
        }
        break;
    }
    case ShapeKind::Line: {
        const Vec2 along = m_To - m_From;
        const float length = along.Length();
        if (length <= 0.0f) {
            break;
        }
        const Vec2 side = Vec2{-along.y, along.x} * (0.5f * m_Thickness / length);
        const DrawVertex corners[4] = {vertex(m_From - side), vertex(m_To - side),
                                       vertex(m_To + side), vertex(m_From + side)};
        list.AddFan(DrawSpace::World, atlas, corners);
        break;
    }
    }
}

} // namespace engine
