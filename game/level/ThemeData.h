#pragma once

#include "engine/core/Gradient.h"
#include "engine/core/Math.h"

#include <optional>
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
    // The bumpers' tint range.
    engine::Gradient m_ColorBumper;
    // The gates' fills along the draw that picks their number (left end: the list's first
    // value), chosen against this theme's column: never its own hue, dark enough under a white
    // number or light enough under a dark one. Empty: the obstacle tuning's gradients.
    engine::Gradient m_ColorMultiplicator;
    engine::Gradient m_ColorSubstractor;
    // The breakable walls, the spinning blades and the teleporters' rims; absent: the
    // templates' own colours.
    std::optional<engine::Color> m_ColorBreakableWall;
    std::optional<engine::Color> m_ColorBlades;
    std::optional<engine::Color> m_ColorTeleporter;
    // The balls' outline: the ink that reads on this theme's gate fills, so that a ball shows
    // over any gate it falls through; absent: the balls' own dark outline.
    std::optional<engine::Color> m_ColorBallRim;
};
