#pragma once

#include "game/level/LevelData.h"
#include "game/level/ObstacleData.h"
#include "game/level/QualityTiers.h"
#include "game/level/ThemeData.h"

#include <string>
#include <vector>

// The designer's tuning the game scene is composed from: level data, the obstacles, the three
// quality tiers and the themes. Process-wide: loaded once at program start and read by every load
// of the game scene.
struct GameTuning {
    LevelData m_LevelData;
    ObstacleData m_ObstacleData;
    QualityTiers m_QualityTiers;
    std::vector<ThemeData> m_ThemeList;

    // Loads the four tuning files from TuningFiles' folder and keeps them. The packages of the
    // level data are resolved to the obstacle templates (a name the game does not know is an
    // error). Throws TuningError (file, field and value in its message) when one cannot be
    // used; the program then stops.
    static void Load();
    // The loaded tuning; loads it on first use when Load was not called (tests).
    static const GameTuning& Get();
    // Replaces the kept tuning (tests that need other values).
    static void Set(GameTuning tuning);

    // How wide a ball of scale 1 is (BallRadius scales it): the ball's collider, 0.5 in radius.
    static constexpr float c_BallWidthAtScale1 = 1.0f;
    // How much wider than the largest ball the narrowest compartment must be.
    static constexpr float c_LeastCompartmentOverBall = 1.05f;
    // Checks what the files decide together: the narrowest compartment a step's pattern may
    // draw (Width / NbrColumn.Max, less a pattern wall) must let the largest ball of any tier
    // through, in the file's own values and in each band's. Throws TuningError naming
    // `levelDataFile` and NbrColumn.Max.
    static void CheckBallsFit(const GameTuning& tuning, const std::string& levelDataFile);
};
