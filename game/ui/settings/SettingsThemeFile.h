#pragma once

#include "game/ui/settings/SettingsThemeData.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Orrery::Visual::UI {

// Loads the settings popup's themes from a tuning file (assets/settings_themes.json):
// {"ThemeData": [{"m_MainColor": [r, g, b, a], "m_SecondaryColor": [r, g, b, a]}, ..]}, both
// colours required in every theme. Every problem throws one TuningError naming the file, the
// field and the value; unknown fields are warned about in the log.
class SettingsThemeFile {
public:
    static constexpr std::string_view c_FileName = "settings_themes.json";

    // The themes of c_FileName in the tuning files' folder (TuningFiles). No file there means
    // no theme: an empty list, and the popup keeps the colours its template drew.
    static std::vector<SettingsThemeData> LoadAll();
    // The themes of that file, which must exist.
    static std::vector<SettingsThemeData> Load(const std::filesystem::path& path);
    // The same from JSON text; `file` names it in messages.
    static std::vector<SettingsThemeData> Parse(std::string_view text, const std::string& file);
};

} // namespace Orrery::Visual::UI
