#pragma once

// An integer range with both bounds included, drawn afresh at each use (step, line and column
// counts of the level data). A reversed range (Max < Min) always draws Min.
class IntRange {
public:
    int Min = 0;
    int Max = 0;

    // 0..0 and no draw: loading tuning data never consumes random draws.
    IntRange() = default;
    // Sets the bounds and stores a fresh draw in SavedValue.
    IntRange(int min, int max);
    // A new range 0..1 whose SavedValue is a fresh draw of 0 or 1.
    static IntRange Range01() { return IntRange(0, 1); }

    // A fresh uniform integer in [Min, Max].
    int ValueInRange() const;
    // A fresh uniform integer in [Min, Max], also stored in SavedValue when `save` is true.
    int GetValue(bool save = false);

    // The last value stored by a draw that asked for storing.
    int SavedValue() const { return m_SavedValue; }
    void SavedValue(int value) { m_SavedValue = value; }

private:
    int m_SavedValue = 0;
};
