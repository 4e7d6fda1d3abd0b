#pragma once

#include "engine/core/Behaviour.h"
#include "game/ui/settings/SettingsThemeData.h"

#include <optional>
#include <vector>

namespace Orrery::Visual::UI {

// Tints a part of the settings popup from the theme assets, once, when it wakes.
//
// The themes come from SettingsThemeFile::LoadAll; the first one is used. With no theme (no
// file, or an empty list) nothing is tinted and the part keeps the colours its template drew.
// A bad file is reported in the engine log as an error (file, field and value) and counts as
// no theme, so a mistake in a cosmetic file never stops the game.
class SettingsColor : public engine::Behaviour {
protected:
    // The theme in use; empty when there is none.
    std::optional<SettingsThemeData> m_ThemeData;

    // Loads the themes and picks the first.
    virtual void Initialize();
    // Applies the theme's colour; does nothing without a theme.
    virtual void SetColor() = 0;

    void OnWake() override {
        Initialize();
        SetColor();
    }

private:
    std::vector<SettingsThemeData> m_ThemesData;
};

} // namespace Orrery::Visual::UI
