/*
 * Draws floats through the engine's random generator and keeps one when asked.
 */
#include "game/level/FloatRange.h"

#include "engine/core/Random.h"

// Min and Max are declared before m_SavedValue, so they are set when the draw reads them.
FloatRange::FloatRange(float min, float max)
    : Min(min)
    , Max(max)
    , m_SavedValue(ValueInRange()) {}

float FloatRange::ValueInRange() const {
    return engine::Random::Range(Min, Max);
}

float FloatRange::GetValue(bool save) {
    const float value = ValueInRange();
    if (save) {
        m_SavedValue = value;
    }
    return value;
}
