#pragma once

#include "game/level/DeviceRank.h"

#include <string>

// A processor's tier from its cores, frequency and memory: each figure earns 0 to 3 points
// against the thresholds below, and the sum picks the tier.
struct CPURating {
    static constexpr int HIGH_RAM = 4000; // MB
    static constexpr int MID_RAM = 2500;
    static constexpr int LOW_RAM = 1200;
    static constexpr int HIGH_CORE = 8;
    static constexpr int MID_CORE = 4;
    static constexpr int LOW_CORE = 2;
    static constexpr int HIGH_FREQ = 2000; // MHz
    static constexpr int MID_FREQ = 1700;
    static constexpr int LOW_FREQ = 1400;
    // Least point sum of each tier; a sum of 0 is VERY_LOW_END.
    static constexpr int HIGH_END = 7;
    static constexpr int MID_END = 4;
    static constexpr int LOW_END = 1;
    static constexpr int HIGH_POINT = 3;
    static constexpr int MID_POINT = 2;
    static constexpr int LOW_POINT = 1;
    static constexpr int NO_POINT = 0;

    std::string model;
    int coreCount = 0;
    int frequency = 0; // MHz
    int ram = 0;       // MB
    DeviceRank rank = DeviceRank::VERY_LOW_END;

    static CPURating Rate(std::string model, int coreCount, int frequency, int ram);
};
