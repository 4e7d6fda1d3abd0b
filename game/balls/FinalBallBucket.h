#pragma once

#include "engine/core/Math.h"
#include "engine/core/RingQueue.h"
#include "engine/core/Template.h"
#include "game/balls/Bucket.h"
#include "game/level/QualityConfig.h"

#include <array>
#include <cstdint>

namespace engine {
class CanvasGroup;
class GameObject;
class TextRenderer;
} // namespace engine

class AnimCamera;
class Ball;
class FinalBallBucketPile;
class PlayReport;
class SoundManager;
class StarGauge;

// The wide bucket under the last step. It counts every ball once, keeps the ball count and the
// value total and hands both to the game controller on every ball; it shows the value against
// the one-star goal, deepens as it fills, shows the star gauges the game controller drives and
// bursts open at the third star, after which balls fall through (and are still counted).
//
// It keeps at most the tier's NbBallBucketThreshold balls and gives the oldest back to the
// pool; its totals are counters, independent of that list. The level builder makes it from
// its template and calls Init once.
class FinalBallBucket : public Bucket {
public:
    // The ball count at which the bucket reaches its full depth.
    static constexpr int c_NbBallFullDepth = 50;
    static constexpr float c_DepthDuration = 0.5f;
    static constexpr float c_WallThickness = 0.3f;

    // Balls kept in the bucket, oldest first.
    engine::RingQueue<engine::Handle<Ball>> m_BallInsideList;
    engine::Handle<PlayReport> m_PlayReport;
    // The moving floor anchor (local y 0 when empty, -m_HauteurStepMax when full); effects
    // spawn relative to it.
    engine::Handle<engine::GameObject> m_N1;
    // Marks the floor depth of a full bucket.
    engine::Handle<engine::GameObject> m_N2;
    // Parents of the solid colliders and of the counting trigger; their y scale grows with the
    // depth.
    engine::Handle<engine::GameObject> m_NColliders;
    engine::Handle<engine::GameObject> m_NColliderTrigger;
    // "total/goal", against the next goal not yet reached; the plain total past the last.
    engine::Handle<engine::TextRenderer> m_TextNbrBalls;
    engine::Template m_FxBallCollected;
    engine::Handle<SoundManager> m_SoundManager;
    // Extra depth reached at c_NbBallFullDepth balls, in units of the bucket's height.
    float m_HauteurStepMax = 1.5f;
    float m_HauteurBucket = 0.0f;
    engine::Template m_FxWin;
    engine::Template m_FxStarCompleted;
    // Stars 1, 2 and 3.
    std::array<engine::Handle<StarGauge>, 3> m_ImageStar;
    engine::Color m_ColorStarCompleted = engine::Color::Hex(0xFFC93C);
    // Holds the gauges; faded in by the first star's progress.
    engine::Handle<engine::CanvasGroup> m_GroupStars;
    // The visible cup with its solid walls; hidden when the bucket bursts.
    engine::Handle<engine::GameObject> m_CupObject;
    engine::Template m_FxBucketExplosion;
    engine::Handle<AnimCamera> m_AnimCamera;
    // The two chutes of the last step, in the builder's order.
    std::array<engine::Handle<engine::GameObject>, 2> m_GlissiereBottom;
    bool m_IsExplosed = false;
    engine::Handle<engine::GameObject> m_FlatGround;
    engine::Handle<engine::GameObject> m_SteepGround;
    ::QualityConfig m_QualityConfig;
    // The cup's side walls under m_NColliders (unit boxes on its edges): Init keeps them
    // c_WallThickness thick.
    std::array<engine::Handle<engine::GameObject>, 2> m_Walls;
    // Holds the text and the star gauges; Init undoes the bucket's scale on it so that they
    // keep their world size and shape.
    engine::Handle<engine::GameObject> m_Affichage;
    // The drawn pile of what the bucket received, on a node under the cup that Init also
    // unscales; a catch bursts on its surface.
    engine::Handle<FinalBallBucketPile> m_Pile;
    // The rounded rims over the walls' tops, beside the pile (Init puts them over the walls).
    std::array<engine::Handle<engine::GameObject>, 2> m_Rims;

    // Balls received; never decreases.
    int NbBallInside() const { return m_NbBallInside; }
    void NbBallInside(int value) { m_NbBallInside = value; }

    // Once, right after the builder makes the bucket: width and height (world units) and the
    // last step's two chutes.
    void Init(float m_Largeur, float _HauteurBucket,
              const std::array<engine::Handle<engine::GameObject>, 2>& _GlissiereBottom);
    void ReceiveBall(Ball& _Ball) override;
    // World units from the rim down to the underside of the floor once the bucket is at its
    // full depth, with a little air: what the camera must show of it under the rim.
    float ReachBelow() const;
    // Whether a world point lies in the bucket's mouth: the funnel between the last step's
    // chutes, from the rim up to their upper ends, and the c_MouthClearance above them where the
    // level builder places no obstacle (only the crowd can hold a ball there).
    bool IsAtMouth(engine::Vec3 _Position) const;
    static constexpr float c_MouthClearance = 2.0f;
    // A ball that came to rest in the mouth. The chutes narrow to about four balls above the
    // cup, and a crowd can arch over that neck, above the cup's trigger, where nothing counts
    // it: the bucket counts such a ball as one it received, and the ball leaves (the cup shows
    // the balls that fell in).
    void TakeRestingBall(Ball& _Ball);
    // Star `m_StarID` (1 to 3) shows the fill `m_CoefRemplissage` (0 to 1).
    void UpdateStarDisplay(int m_StarID, float m_CoefRemplissage);
    // Star `m_StarID` (1 to 3) is complete; the third bursts the bucket.
    void AffichageStarCompleted(int m_StarID);
    void UpdateTextNbrBalls(std::int64_t _NbrToShow);
    void UpdateHauteurStep();
    void ExploseBucket();
    void OnGoalUpdated();
    void OnGameWin();

protected:
    void OnWake() override;

private:
    // Counts a ball: the totals, the game controller, the counter and the burst of a catch.
    void CountBall(Ball& _Ball);
    // Measures the mouth between the chutes (IsAtMouth).
    void MeasureMouth();
    // The floor point: m_N1 minus the bucket's height.
    engine::Vec3 FloorPosition() const;

    int m_NbBallInside = 0;
    // The mouth: its height above the rim, and the chutes' distance from the bucket's centre
    // line at the rim and at the top.
    float m_MouthHeight = 0.0f;
    float m_MouthHalfWidthLow = 0.0f;
    float m_MouthHalfWidthTop = 0.0f;
};
