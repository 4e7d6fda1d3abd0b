#pragma once

#include "engine/core/Math.h"

// A compartment that obstacle placement left free: the teleporter pair of a step picks its
// two ends among these. The builder keeps one list of them per step.
struct LevelPatternEmptySlot {
    // World position of the compartment's centre.
    engine::Vec3 m_Position;
    // Compartment width, and the obstacle height that would have been used there.
    engine::Vec2 m_Size;
    // Declared for the editor; never set nor read.
    int m_LigneId = 0;
    bool m_IsLastLigne = false;

    LevelPatternEmptySlot(engine::Vec3 position, engine::Vec2 size)
        : m_Position(position)
        , m_Size(size) {}
};
