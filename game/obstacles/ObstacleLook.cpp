/*
 * Chooses obstacle colours from the current theme with a fallback, and picks a text colour by
 * comparing luminance contrast against the fill.
 */
#include "game/obstacles/ObstacleLook.h"

#include "game/level/ThemeManager.h"

#include <algorithm>
#include <cmath>

namespace ObstacleLook {

namespace {

constexpr engine::Color c_White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color c_Ink{0.09f, 0.07f, 0.15f, 1.0f};

float Linear(float channel) {
    // Undoes the sRGB curve, since the luminance weights apply to linear light: 0.5 becomes about
    // 0.21.
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

} // namespace

const ThemeData* Theme() {
    return ThemeManager::Instance() ? &ThemeManager::CurrentTheme() : nullptr;
}

engine::Gradient Pick(engine::Gradient ThemeData::*field, const engine::Gradient& fallback) {
    const ThemeData* theme = Theme();
    // A gradient without keys counts as not set.
    return theme && !((*theme).*field).GetKeys().empty() ? (*theme).*field : fallback;
}

engine::Color Pick(std::optional<engine::Color> ThemeData::*field, engine::Color fallback) {
    const ThemeData* theme = Theme();
    return theme && ((*theme).*field) ? *((*theme).*field) : fallback;
}

float Luminance(engine::Color color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float Contrast(engine::Color a, engine::Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    // The 0.05 keeps black from dividing by zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

engine::Color InkOn(engine::Color fill) {
    // A tie goes to white.
    return Contrast(c_White, fill) >= Contrast(c_Ink, fill) ? c_White : c_Ink;
}

} // namespace ObstacleLook
