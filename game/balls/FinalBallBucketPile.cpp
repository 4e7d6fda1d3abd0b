/*
 * Draws the discs that stand for the value the final bucket has received. Submit and
 * SurfacePosition both call Refresh first, which pulls depth, goal and total from the bucket, so
 * the bucket never has to announce a change. Refresh has Follow lay out the disc places again when
 * the floor has moved enough, then chooses how many to show.
 */
#include "game/balls/FinalBallBucketPile.h"

#include "engine/core/GameObject.h"
#include "game/balls/BucketLook.h"
#include "game/balls/FinalBallBucket.h"
#include "game/balls/PlayReport.h"

#include <algorithm>
#include <cmath>

namespace {

// The floor's thickness under the pile, and the sloped floor's narrowing of the bottom row.
constexpr float c_FloorClearance = 0.2f;
constexpr float c_SteepBottomShare = 0.55f;
// The depth change worth laying the discs out again for.
constexpr float c_DepthStep = 0.05f;

} // namespace

void FinalBallBucketPile::Follow(float _Depth, bool _Steep) {
    // Compared with the depth last built, not last seen, so small tween steps add up until a
    // rebuild. The half width is not compared and must be set before the first build.
    if (std::fabs(_Depth - m_BuiltDepth) < c_DepthStep && _Steep == m_BuiltSteep) {
        return;
    }
    m_BuiltDepth = _Depth;
    m_BuiltSteep = _Steep;
    m_Pile.Build({.rimHalfWidth = m_HalfWidth,
                  .bottomHalfWidth = _Steep ? c_SteepBottomShare * m_HalfWidth : m_HalfWidth,
                  .depth = _Depth,
                  .radius = c_PileRadius});
}

engine::Vec3 FinalBallBucketPile::SurfacePosition() {
    Refresh();
    return GetTransform().TransformPoint({0.0f, m_SurfaceY, 0.0f});
}

void FinalBallBucketPile::Submit(engine::DrawList& list) {
    Refresh();
    BucketLook::Pile(list, GetWorldFrame(), m_Pile.Lowest(m_Shown, {0.0f, -1.0f}, false),
                     c_PileRadius);
}

void FinalBallBucketPile::Refresh() {
    const FinalBallBucket* bucket = m_Bucket.Get();
    if (!bucket) {
        return;
    }
    // The floor follows the bucket's deepening: the colliders' y scale, in bucket heights.
    float depth = bucket->m_HauteurBucket;
    if (const engine::GameObject* colliders = bucket->m_NColliders.Get()) {
        depth *= colliders->GetTransform().GetLocalScale().y;
    }
    Follow(std::max(0.0f, depth - c_FloorClearance),
           !bucket->m_QualityConfig.HasHorizontalFinalBallBucket);
    const PlayReport* game = bucket->m_PlayReport.Get();
    const int goal = game ? game->GetGoalStar3() : 0;
    // Without a goal the pile stays empty. A value of 50 against a goal of 200 fills a quarter, or
    // 20 discs of a capacity of 80.
    m_Fill = goal > 0 ? std::clamp(static_cast<float>(bucket->NbBallInsideBuffer()) /
                                       static_cast<float>(goal),
                                   0.0f, 1.0f)
                      : 0.0f;
    m_Shown = static_cast<int>(std::lround(m_Fill * static_cast<float>(m_Pile.Capacity())));
    const std::span<const engine::Vec2> discs = m_Pile.Lowest(m_Shown, {0.0f, -1.0f}, false);
    // An empty pile has its surface on the floor.
    m_SurfaceY = discs.empty() ? -m_BuiltDepth : discs.back().y + c_PileRadius;
}
