/*
 * Each tinted part loads the theme list for itself and keeps a copy of the first entry.
 */
#include "game/ui/settings/SettingsColor.h"

#include "engine/core/Log.h"
#include "game/level/TuningError.h"
#include "game/ui/settings/SettingsThemeFile.h"

namespace Orrery::Visual::UI {

void SettingsColor::Initialize() {
    try {
        m_ThemesData = SettingsThemeFile::LoadAll();
    } catch (const TuningError& error) {
        // When LoadAll throws, m_ThemesData stays empty and m_ThemeData is left unset.
        engine::Log::Error(error.what());
    }
    if (!m_ThemesData.empty()) {
        m_ThemeData = m_ThemesData.front();
    }
}

} // namespace Orrery::Visual::UI
