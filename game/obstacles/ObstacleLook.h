#pragma once

#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "game/level/ThemeData.h"

#include <optional>

// The obstacles' colours, taken from the theme in force when a ThemeManager is in the scene
// (each kind its own, chosen against that theme's column), else the templates' fallbacks; and
// the colour a number is written in over a fill.
namespace ObstacleLook {

// The theme in force, or null without a ThemeManager in the scene.
const ThemeData* Theme();
// The theme's gradient when it has one, else `fallback`.
engine::Gradient Pick(engine::Gradient ThemeData::*field, const engine::Gradient& fallback);
// The theme's colour when it has one, else `fallback`.
engine::Color Pick(std::optional<engine::Color> ThemeData::*field, engine::Color fallback);

// Relative luminance of a colour (sRGB channels), 0 for black to 1 for white.
float Luminance(engine::Color color);
// Contrast ratio of two colours, 1 to 21, whichever is lighter.
float Contrast(engine::Color a, engine::Color b);
// White or a near-black ink, whichever reads better over `fill`.
engine::Color InkOn(engine::Color fill);

} // namespace ObstacleLook
