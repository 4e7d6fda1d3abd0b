/*
 * Copies out one level's tuning, from the band containing it or else the base values.
 */
#include "game/level/LevelData.h"

#include <algorithm>

LevelData LevelData::ForLevel(int level) const {
    LevelData data;
    const auto band = std::find_if(Bands.begin(), Bands.end(),
                                   [level](const LevelBand& b) { return b.Contains(level); });
    if (band != Bands.end()) {
        data = band->Data;
    } else {
        data = *this;
        data.Bands.clear();
    }
    // Set last, because either copy above overwrites LevelIndex.
    data.LevelIndex = level;
    return data;
}
