#pragma once

#include "game/level/LevelData.h"
#include "game/level/QualityTiers.h"
#include "game/level/ThemeData.h"

#include <vector>

// The designer's tuning the game scene is composed from: level data, the three quality tiers
// and the themes. Process-wide: loaded once at program start and read by every load of the
// game scene.
struct GameTuning {
    LevelData m_LevelData;
    QualityTiers m_QualityTiers;
    std::vector<ThemeData> m_ThemeList;

    // Loads the three tuning files from TuningFiles' folder and keeps them. Throws TuningError
    // (file, field and value in its message) when one cannot be used; the program then stops.
    static void Load();
    // The loaded tuning; loads it on first use when Load was not called (tests).
    static const GameTuning& Get();
    // Replaces the kept tuning (tests that need other values).
    static void Set(GameTuning tuning);
};
