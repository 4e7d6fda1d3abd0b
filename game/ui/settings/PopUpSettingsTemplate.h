#pragma once

#include "engine/core/Template.h"

namespace Orrery::Visual::UI {

// The settings popup as the editor lays it out, for SettingsButton::m_SettingsCanvasPrefab: a
// canvas of its own over the game's screens (c_SortingOrder) holding the PopUpSettings, whose
// dimmed backdrop takes every touch, and a card titled "Paused" (in a level it is the pause
// menu) listing four rows: sound, vibration, "Resume" (the close button, "DoneButton") and
// "Privacy" (the consent settings; its part shows only where consent applies), in the game's
// look. Instantiate it as a root (no parent): a canvas is a root.
namespace PopUpSettingsTemplate {

// Above the game's canvas (10); below the publisher's banner and cards and the debug panel.
inline constexpr int c_SortingOrder = 20;

engine::Template Make();

} // namespace PopUpSettingsTemplate
} // namespace Orrery::Visual::UI
