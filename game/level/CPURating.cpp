/*
 * Adds up points for three hardware figures, so a strong figure can make up for a weak one.
 */
#include "game/level/CPURating.h"

#include <utility>

namespace {

// Tested from the highest threshold down, bounds included: with 2500 as `mid`, 2500 earns 2 points
// and 2499 at most 1.
int Points(int value, int high, int mid, int low) {
    if (value >= high) {
        return CPURating::HIGH_POINT;
    }
    if (value >= mid) {
        return CPURating::MID_POINT;
    }
    return value >= low ? CPURating::LOW_POINT : CPURating::NO_POINT;
}

} // namespace

CPURating CPURating::Rate(std::string model, int coreCount, int frequency, int ram) {
    const int sum = Points(coreCount, HIGH_CORE, MID_CORE, LOW_CORE) +
                    Points(frequency, HIGH_FREQ, MID_FREQ, LOW_FREQ) +
                    Points(ram, HIGH_RAM, MID_RAM, LOW_RAM);
    // 8 cores, 1700 MHz and 1200 MB score 3 + 2 + 1 = 6, one short of HIGH_END, so MID_END.
    DeviceRank rank = DeviceRank::VERY_LOW_END;
    if (sum >= HIGH_END) {
        rank = DeviceRank::HIGH_END;
    } else if (sum >= MID_END) {
        rank = DeviceRank::MID_END;
    } else if (sum >= LOW_END) {
        rank = DeviceRank::LOW_END;
    }
    return {std::move(model), coreCount, frequency, ram, rank};
}
