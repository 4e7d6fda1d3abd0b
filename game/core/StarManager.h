#pragma once

#include "game/core/SingletonMB.h"

// The stars earned over all levels, cached after the first read.
//
// A level's stars count once. The total is held while the level plays and saved only once the
// level has ended (EndLevel, with the rest of the level's counters): a try left before its end (a
// quit, a stop, a kill, a replay) adds nothing, since the level is played again. After the end,
// stars of balls still arriving are saved when the game is paused (a hidden page, a minimised
// window) and when the scene goes (the next level, a clean exit).
class StarManager : public SingletonMB<StarManager> {
public:
    int CumulatedStars();
    void CumulatedStars(int value);

    // Sets the total (it does not add): callers pass the full new total.
    void SetStar(int _Value) { CumulatedStars(_Value); }

    // The level's result is decided: its stars may be saved from now on, and are (Save).
    void EndLevel();
    // Writes the total if it changed since it was read or last saved and the level has ended.
    void Save();

protected:
    void OnWake() override;
    void OnDestroySpecific() override { Save(); }

private:
    int m_CumulatedStars = -1; // -1: not read yet
    bool m_Unsaved = false;
    bool m_LevelEnded = false;
};
