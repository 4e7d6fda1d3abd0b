#pragma once

#include "engine/core/Math.h"

namespace Orrery::Visual::UI {

// One colour theme of the settings popup, loaded from its tuning file (SettingsThemeFile).
// Colours are RGBA in [0, 1].
struct SettingsThemeData {
    // Tints the images with a MainSettingsColor: the popup's accent.
    engine::Color m_MainColor;
    // Tints the images with a SecondarySettingsColor: the rows' backs.
    engine::Color m_SecondaryColor;
};

} // namespace Orrery::Visual::UI
