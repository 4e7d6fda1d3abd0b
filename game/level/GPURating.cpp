/*
 * Adds up points for threading, shader level and memory and maps the sum to a tier.
 */
#include "game/level/GPURating.h"

#include <utility>

namespace {

// A value equal to a threshold earns its points: shader level 45 gives 2, 44 gives 1.
int Points(int value, int high, int mid, int low) {
    if (value >= high) {
        return GPURating::HIGH_POINT;
    }
    if (value >= mid) {
        return GPURating::MID_POINT;
    }
    return value >= low ? GPURating::LOW_POINT : GPURating::NO_POINT;
}

} // namespace

GPURating GPURating::Rate(int id, std::string model, bool isMultiThreaded, int shaderLvl, int ram) {
    const int sum = (isMultiThreaded ? MID_POINT : LOW_POINT) +
                    Points(shaderLvl, HIGH_SHADER, MID_SHADER, LOW_SHADER) +
                    Points(ram, HIGH_RAM, MID_RAM, LOW_RAM);
    // The threading term gives at least 1 point, which is already LOW_END. Single-threaded, shader
    // level 45 and 1200 MB score 1 + 2 + 1 = 4, so MID_END.
    DeviceRank rank = DeviceRank::LOW_END;
    if (sum >= HIGH_END) {
        rank = DeviceRank::HIGH_END;
    } else if (sum >= MID_END) {
        rank = DeviceRank::MID_END;
    }
    return {id, std::move(model), isMultiThreaded, shaderLvl, ram, rank};
}
