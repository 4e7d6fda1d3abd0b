#include "game/level/IntRange.h"

#include "engine/core/Random.h"

#include <cassert>
#include <limits>

IntRange::IntRange(int min, int max)
    : Min(min)
    , Max(max)
    , m_SavedValue(ValueInRange()) {}

int IntRange::ValueInRange() const {
    // The integer draw excludes its upper bound, hence Max + 1. At the largest int that would
    // overflow, so the draw is shifted down by one instead.
    constexpr int c_Largest = std::numeric_limits<int>::max();
    if (Max < c_Largest) {
        return engine::Random::Range(Min, Max + 1);
    }
    assert(Min > std::numeric_limits<int>::min() &&
           "IntRange cannot span every int: raise Min or lower Max");
    return engine::Random::Range(Min - 1, Max) + 1;
}

int IntRange::GetValue(bool save) {
    const int value = ValueInRange();
    if (save) {
        m_SavedValue = value;
    }
    return value;
}
