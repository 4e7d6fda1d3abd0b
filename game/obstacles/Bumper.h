#pragma once

#include "game/obstacles/Obstacle.h"

class SoundManager;

// Throws each ball that enters it, once per ball, on a ballistic arc whose highest point is a
// random goal above the step, until its throws are spent; a spent bumper lets balls pass.
// The arc is computed from the physics world's gravity, under which the balls fall.
class Bumper : public Obstacle {
public:
    // A launch that reaches the goal as the apex of its arc.
    struct LaunchData {
        LaunchData(engine::Vec3 _initialVelocity, float _timeToTarget)
            : initialVelocity(_initialVelocity)
            , timeToTarget(_timeToTarget) {}
        // Launch velocity (x and y are used).
        const engine::Vec3 initialVelocity;
        // Seconds until the ball reaches the apex.
        const float timeToTarget;
    };

    // The visual part that dips when a ball is thrown.
    engine::Handle<engine::GameObject> m_N1;
    // World y range (min, max) and world x range of the goal point; set by Init.
    engine::Vec2 m_HauteurGoalMinMax;
    engine::Vec2 m_PosXGoalMinMax;
    engine::Handle<SoundManager> m_SoundManager;
    // Throws left.
    int m_NbrHitted = 0;

    using Obstacle::Init;
    // Obstacle::Init with no level data, then the two goal ranges.
    void Init(float m_Largeur, float m_Hauteur, engine::Vec2 _HauteurGoalMinMax,
              engine::Vec2 _PosXGoalMinMax);
    // Once per ball (ObstacleHitList); throws it while throws are left.
    void ActivateObstacle(Ball& _ball) override;
    // One throw: the dip, a goal drawn in the ranges (x, then y), the launch, haptic and sound.
    void GetHitted(Ball& _Ball);
    // The visual dips 0.25 below the bumper and back in 0.1 s.
    void AnimHitted();
    // The launch from `_PositionBall` whose apex is `_PositionGoal` (which must be above it),
    // under the physics world's gravity.
    LaunchData CalculateLaunchData(engine::Vec3 _PositionGoal, engine::Vec3 _PositionBall) const;

protected:
    void OnWake() override;
};
