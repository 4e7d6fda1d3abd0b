#pragma once

#include <vector>

// One obstacle line the wall pattern laid out: its step, its world y bounds and, unless it
// oscillates, its x limits (the level's edges and its vertical walls, left to right;
// consecutive pairs bound its compartments).
struct PatternLine {
    int m_Step = 0;
    float m_PosYMin = 0.0f;
    float m_PosYMax = 0.0f;
    std::vector<float> m_LimitsX;
    bool m_IsOscillating = false;
};
