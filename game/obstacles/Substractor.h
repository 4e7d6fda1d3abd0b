#pragma once

#include "game/obstacles/Operator.h"

// The "-" k gate: absorbs up to k units of value from the balls that reach it, then is
// destroyed. A ball worth more than what is left leaves lighter; a ball worth less or as much
// is removed. It acts on every entry, and the first stops it oscillating.
class Substractor : public Operator {
public:
    // Obstacle::Init, then the number from the level data's SubstractorList and the prefix "-".
    void Init(float _width, float _height, const LevelData* _leveData) override;
    // m_operator = value, without a lower clamp; the text shows "-" and the number.
    void UpdateOperator(int _newValue) override;
    void ActivateObstacle(Ball& _ball) override;
};
