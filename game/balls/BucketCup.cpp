#include "game/balls/BucketCup.h"

#include "game/balls/BallBucket.h"
#include "game/balls/BucketLook.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Tipped further than this, a cup shows no heap over its rim.
constexpr float c_UprightCos = 0.94f;

} // namespace

void BucketCup::SetSize(float _Width, float _Depth) {
    m_Width = _Width;
    m_Depth = _Depth;
    const float t = c_WallThickness;
    m_Pile.Build({.rimHalfWidth = 0.5f * _Width - t,
                  .bottomHalfWidth = 0.5f * c_BottomShare * _Width - t,
                  .depth = _Depth - t,
                  .radius = c_PileRadius,
                  .moundHeight = c_MoundHeight});
}

void BucketCup::Submit(engine::DrawList& list) {
    const engine::PlaneFrame frame = GetWorldFrame();
    const engine::Color wall = GetDrawColor();
    const float t = c_WallThickness;
    const float rim = 0.5f * m_Width;
    const float bottom = 0.5f * c_BottomShare * m_Width;

    // The inside, see-through.
    engine::Color inside = wall;
    inside.a *= BucketLook::c_InsideAlpha;
    const std::array<engine::Vec2, 4> wash{{{-rim + t, 0.0f},
                                            {-bottom + t, -m_Depth + t},
                                            {bottom - t, -m_Depth + t},
                                            {rim - t, 0.0f}}};
    BucketLook::Polygon(list, frame, wash, inside);

    // The pile, under the cup's own gravity: world down seen in the cup's axes.
    const float xLength = frame.xAxis.Length();
    const float yLength = frame.yAxis.Length();
    const engine::Vec2 down = xLength > 0.0f && yLength > 0.0f
                                  ? engine::Vec2{-frame.xAxis.y / xLength, -frame.yAxis.y / yLength}
                                  : engine::Vec2{0.0f, -1.0f};
    const bool upright = -down.y >= c_UprightCos;
    const BallBucket* bucket = m_Bucket.Get();
    // The pile shows a few dozen balls at most: a total past an int draws as a full one.
    const std::int64_t count = bucket ? bucket->NbBallInsideBuffer() : 0;
    m_Shown = m_Pile.VisibleFor(
        static_cast<int>(std::min<std::int64_t>(count, std::numeric_limits<int>::max())), upright);
    BucketLook::Pile(list, frame, m_Pile.Lowest(m_Shown, down, upright), c_PileRadius);

    // Walls and bottom, their round ends closing the corners, then the rim over everything.
    const float half = 0.5f * t;
    const engine::Vec2 topLeft{-rim + half, -half};
    const engine::Vec2 bottomLeft{-bottom + half, -m_Depth + half};
    const engine::Vec2 topRight{rim - half, -half};
    const engine::Vec2 bottomRight{bottom - half, -m_Depth + half};
    BucketLook::Bar(list, frame, topLeft, bottomLeft, t, wall);
    BucketLook::Bar(list, frame, topRight, bottomRight, t, wall);
    BucketLook::Bar(list, frame, bottomLeft, bottomRight, t, wall);
    const float rimY = 0.5f * c_RimThickness - half;
    const engine::Vec2 rimLeft{-rim - c_RimOverhang + 0.5f * c_RimThickness, rimY};
    const engine::Vec2 rimRight{rim + c_RimOverhang - 0.5f * c_RimThickness, rimY};
    BucketLook::Bar(list, frame, {rimLeft.x, rimY - 0.12f}, {rimRight.x, rimY - 0.12f},
                    c_RimThickness, BucketLook::Darker(wall, 0.3f));
    BucketLook::Bar(list, frame, rimLeft, rimRight, c_RimThickness,
                    BucketLook::Lighter(wall, 0.3f));
}
