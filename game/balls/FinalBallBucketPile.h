#pragma once

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "game/balls/BucketPile.h"

class FinalBallBucket;

// The final bucket's fill as the player sees it: a pile of balls packed from its floor up to
// a level that follows the value total against the three-star goal, brim-full at the third
// star (when the bucket bursts). The bucket keeps only a few physical balls; the pile shows
// all it received, behind them. Its object sits at the rim's centre, unscaled.
class FinalBallBucketPile final : public engine::Renderer {
public:
    static constexpr float c_PileRadius = 0.3f;

    engine::Handle<FinalBallBucket> m_Bucket;
    // The inside's half width at the rim, world units (the walls' inner faces).
    float m_HalfWidth = 3.0f;

    // The pile's share of the cup (0 to 1), and the discs drawn, as of the last Submit.
    float GetFill() const { return m_Fill; }
    int GetShownBalls() const { return m_Shown; }
    // Where the pile's top is (its floor while it is empty), world units: a catch bursts there.
    engine::Vec3 SurfacePosition();

    void Submit(engine::DrawList& list) override;

private:
    // Works the fill, the discs shown and the surface out from the bucket as it stands.
    void Refresh();
    // Lays the discs out again when the cup has deepened.
    void Follow(float _Depth, bool _Steep);

    BucketPile m_Pile;
    float m_BuiltDepth = -1.0f;
    bool m_BuiltSteep = false;
    float m_Fill = 0.0f;
    int m_Shown = 0;
    float m_SurfaceY = 0.0f;
};
