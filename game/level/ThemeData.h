#pragma once

#include "engine/core/Gradient.h"
#include "engine/core/Math.h"

#include <vector>

// One colour theme of the level, loaded from assets/themes.json (ThemeFile). Colours are RGBA
// in [0, 1].
struct ThemeData {
    // Carried; no code reads it.
    engine::Color m_ColorIndestructible;
    // The camera's background.
    engine::Color m_ColorBackground;
    // The colour of the first decor material; the second gets a darker shade of it.
    engine::Color m_ColorDecorLevel;
    // Carried; no code reads it.
    engine::Gradient m_ColorBumper;
};
