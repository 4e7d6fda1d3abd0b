#pragma once

#include "game/core/SingletonMB.h"

// The stars earned over all levels, cached after the first read.
class StarManager : public SingletonMB<StarManager> {
public:
    int CumulatedStars();
    void CumulatedStars(int value);

    // Sets the total (it does not add): callers pass the full new total.
    void SetStar(int _Value) { CumulatedStars(_Value); }

private:
    int m_CumulatedStars = -1; // -1: not read yet
};
