#pragma once

#include "engine/core/Behaviour.h"

// Marks one step of the level, on the step template; the builder makes one per step and
// registers it with the game controller. The level camera reads its bounds.
class LevelStep : public engine::Behaviour {
public:
    // World y of the top of the step.
    float m_PosYMax = 0.0f;
    // World y of the bottom of the step: always m_PosYMax minus the step height.
    float m_PosYMin = 0.0f;
    // Declared for the editor; never set nor read.
    int m_NbrBumper = 0;
};
