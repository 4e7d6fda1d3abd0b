#pragma once

#include "game/level/QualityConfig.h"

// The three tier configurations as one tuning file holds them (QualityFile), to be handed to
// the QualityController of the scene.
struct QualityTiers {
    QualityConfig m_Quality_Low;
    QualityConfig m_Quality_Mid;
    QualityConfig m_Quality_High;
};
