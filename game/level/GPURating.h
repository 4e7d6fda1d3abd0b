#pragma once

#include "game/level/DeviceRank.h"

#include <string>

// A graphics device's tier: 1 point (2 when multi-threaded), plus 0 to 3 points for its
// shader level and 0 to 3 for its memory. A GPU is never rated VERY_LOW_END.
struct GPURating {
    static constexpr int HIGH_RAM = 4000; // MB
    static constexpr int MID_RAM = 2500;
    static constexpr int LOW_RAM = 1200;
    static constexpr int HIGH_SHADER = 50;
    static constexpr int MID_SHADER = 45;
    static constexpr int LOW_SHADER = 40;
    // Least point sum of each tier; below LOW_END's is still LOW_END.
    static constexpr int HIGH_END = 5;
    static constexpr int MID_END = 3;
    static constexpr int LOW_END = 1;
    static constexpr int HIGH_POINT = 3;
    static constexpr int MID_POINT = 2;
    static constexpr int LOW_POINT = 1;
    static constexpr int NO_POINT = 0;

    int id = 0;
    std::string model;
    bool isMultiThreaded = false;
    int shaderLvl = 0;
    int ram = 0; // MB
    DeviceRank rank = DeviceRank::LOW_END;

    static GPURating Rate(int id, std::string model, bool isMultiThreaded, int shaderLvl, int ram);
};
