#pragma once

#include "game/obstacles/Operator.h"

class Oscillate;

// The "X" k gate: a ball of value v entering it adds exactly k x v to the value in play. It
// asks the spawning service for one new ball per unit of that value, as many as the service
// accepts, on alternate sides of the ball and within the gate; when the service is short it
// folds the surplus into the values of the new balls and of the entering ball. It acts once
// on each ball, never on the balls it made, and stays in place. The first ball stops it
// oscillating.
class Multiplicator : public Operator {
public:
    // Lowest and highest x offset from the gate's centre at which new balls may appear: the
    // ball radius of the tier plus 0.125 inside each edge. Set by Init.
    engine::Vec2 m_boundX;
    // The gate's oscillation, looked up by Init (may be empty).
    engine::Handle<Oscillate> m_Oscillate;

    // Obstacle::Init, then the number from the level data's MultiplicatorList, the prefix "X",
    // the spawn bounds and the oscillation.
    void Init(float _width, float _height, const LevelData* _leveData) override;
    // Once per ball (ObstacleHitList): Multiball.
    void ActivateObstacle(Ball& _ball) override;
    // The multiplication of one ball.
    void Multiball(Ball& m_BallToMultiply);
};
