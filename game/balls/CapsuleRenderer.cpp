#include "game/balls/CapsuleRenderer.h"

#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace {

// The outline's directions around both half discs, as (along, across) factors: the right end
// from straight down to straight up, then the left one from up to down. Worked out once, not
// per capsule per frame.
using EndDirections = std::array<engine::Vec2, 2 * (CapsuleRenderer::c_EndSegments + 1)>;

const EndDirections& Directions() {
    static const EndDirections directions = [] {
        EndDirections d;
        std::size_t n = 0;
        for (int end = 0; end < 2; ++end) {
            for (int i = 0; i <= CapsuleRenderer::c_EndSegments; ++i) {
                const float angle =
                    engine::c_Pi * (static_cast<float>(i) / CapsuleRenderer::c_EndSegments - 0.5f +
                                    static_cast<float>(end));
                d[n++] = {std::cos(angle), std::sin(angle)};
            }
        }
        return d;
    }();
    return directions;
}

} // namespace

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
    // Centre, then the outline counter-clockwise, and the first outline point again to close
    // the fan.
    const EndDirections& directions = Directions();
    const std::span<engine::DrawVertex> fan = list.AppendFan(
        engine::DrawSpace::World, engine::SpriteLibrary::GetAtlas(), directions.size() + 2);
    std::size_t n = 0;
    fan[n++] = {frame.origin, uv, color};
    for (int end = 0; end < 2; ++end) {
        const engine::Vec3 centre = frame.origin + along * (end == 0 ? half : -half);
        for (int i = 0; i <= c_EndSegments; ++i) {
            const engine::Vec2 direction = directions[n - 1];
            const engine::Vec3 at = centre + (along * direction.x + across * direction.y) * radius;
            fan[n++] = {at, uv, color};
        }
    }
    fan[n] = fan[1];
}
