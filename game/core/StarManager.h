#pragma once

#include "game/core/SingletonMB.h"

// The stars earned over all levels, cached after the first read.
//
// A new total is held and saved by Save: the game controller saves it with the rest of the
// level's counters at the level's end, and the manager saves it itself when the game is paused
// (a hidden page, a minimised window) and when its scene goes (the next level, a clean exit), so
// that a level's stars are never lost but to a kill.
class StarManager : public SingletonMB<StarManager> {
public:
    int CumulatedStars();
    void CumulatedStars(int value);

    // Sets the total (it does not add): callers pass the full new total.
    void SetStar(int _Value) { CumulatedStars(_Value); }

    // Writes the total if it changed since it was read or last saved.
    void Save();

protected:
    void OnWake() override;
    void OnDestroySpecific() override { Save(); }

private:
    int m_CumulatedStars = -1; // -1: not read yet
    bool m_Unsaved = false;
};
