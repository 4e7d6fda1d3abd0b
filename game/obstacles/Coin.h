#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"

// A coin pick-up. Nothing in the game logic takes it; scene events may call Grabbed.
class Coin : public engine::Behaviour {
public:
    // Spawned where the coin was taken.
    engine::Template m_Fx;

    // The effect, a light haptic pulse, and the coin is gone.
    void Grabbed();
};
