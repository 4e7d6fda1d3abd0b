#include "game/obstacles/CapsuleRenderer.h"

#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>

void CapsuleRenderer::Submit(engine::DrawList& list) {
    Draw(list, GetWorldFrame(), m_Size, GetDrawColor());
}

void CapsuleRenderer::Draw(engine::DrawList& list, const engine::PlaneFrame& frame,
                           engine::Vec2 size, engine::Color color) {
    const float yScale = frame.yAxis.Length();
    const float thickness = yScale * size.y;
    if (thickness <= 0.0f) {
        return;
    }
    const engine::Vec3 across = frame.yAxis * (1.0f / yScale);
    // A bar squashed to no length still knows its direction: square to its thickness.
    const float xScale = frame.xAxis.Length();
    const engine::Vec3 along =
        xScale > 0.0f ? frame.xAxis * (1.0f / xScale) : engine::Vec3{across.y, -across.x, 0.0f};
    const float radius = thickness * 0.5f;
    const float half = std::max(xScale * size.x * 0.5f - radius, 0.0f);

    const engine::Vec2 uv = engine::SpriteLibrary::GetWhiteUv();
    // Centre, then the outline counter-clockwise: the right half disc from straight down to
    // straight up, the left one from up to down, and the first point again to close the fan.
    std::array<engine::DrawVertex, 2 * (c_EndSegments + 1) + 2> fan;
    std::size_t n = 0;
    fan[n++] = {frame.origin, uv, color};
    for (int end = 0; end < 2; ++end) {
        const engine::Vec3 centre = frame.origin + along * (end == 0 ? half : -half);
        for (int i = 0; i <= c_EndSegments; ++i) {
            const float angle = engine::c_Pi * (static_cast<float>(i) / c_EndSegments - 0.5f +
                                                static_cast<float>(end));
            const engine::Vec3 at =
                centre + (along * std::cos(angle) + across * std::sin(angle)) * radius;
            fan[n++] = {at, uv, color};
        }
    }
    fan[n++] = fan[1];
    list.AddFan(engine::DrawSpace::World, engine::SpriteLibrary::GetAtlas(), fan);
}
