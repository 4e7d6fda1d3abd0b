#pragma once

#include "engine/core/Object.h"
#include "engine/render/Renderer.h"
#include "game/balls/BucketPile.h"

class BallBucket;

// A step bucket as the player sees it: a see-through cup, narrower at the bottom, under a
// thick rounded rim, holding a pile of the balls its counter shows (a heap over the rim when
// it holds more than fit). It sits on the part of the bucket that tips, with its object at the
// rim's centre; tipped, its pile lies against the lower wall and runs out of the mouth as the
// bucket pours. Only a picture: the bucket's colliders are its own.
class BucketCup final : public engine::Renderer {
public:
    // The walls' thickness, and the bottom's width as a share of the rim's.
    static constexpr float c_WallThickness = 0.3f;
    static constexpr float c_BottomShare = 0.8f;
    // The rim's thickness and how far it overhangs the walls.
    static constexpr float c_RimThickness = 0.45f;
    static constexpr float c_RimOverhang = 0.2f;
    // The drawn balls' radius, and the heap's height over the rim.
    static constexpr float c_PileRadius = 0.3f;
    static constexpr float c_MoundHeight = 1.1f;

    // The bucket whose count it shows (NbBallInsideBuffer).
    engine::Handle<BallBucket> m_Bucket;

    // The cup's outer width at the rim and its depth (world units).
    void SetSize(float _Width, float _Depth);
    float GetWidth() const { return m_Width; }
    float GetDepth() const { return m_Depth; }
    // The discs a frame draws (after Submit), for tests.
    int GetShownBalls() const { return m_Shown; }
    const BucketPile& GetPile() const { return m_Pile; }

    void Submit(engine::DrawList& list) override;

private:
    float m_Width = 4.0f;
    float m_Depth = 3.0f;
    BucketPile m_Pile;
    int m_Shown = 0;
};
