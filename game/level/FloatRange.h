#pragma once

// A float range with both bounds included ("Min inclusive", "Max inclusive"), drawn afresh at
// each use. The general-purpose companion of IntRange.
class FloatRange {
public:
    float Min = 0.0f;
    float Max = 0.0f;

    // 0..0 and no draw.
    FloatRange() = default;
    // Sets the bounds and stores a fresh draw in SavedValue.
    FloatRange(float min, float max);
    // A new range 0..1 whose SavedValue is a fresh draw in [0, 1].
    static FloatRange Range01() { return FloatRange(0.0f, 1.0f); }

    // A fresh uniform float in [Min, Max].
    float ValueInRange() const;
    // A fresh uniform float in [Min, Max], also stored in SavedValue when `save` is true.
    float GetValue(bool save = false);

    float SavedValue() const { return m_SavedValue; }
    void SavedValue(float value) { m_SavedValue = value; }

private:
    float m_SavedValue = 0.0f;
};
