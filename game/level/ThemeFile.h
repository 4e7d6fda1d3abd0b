#pragma once

#include "game/level/ThemeData.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Loads the theme list from a tuning file (assets/themes.json): {"m_ThemeList": [..]}, each
// theme with the fields of ThemeData, colours as [r, g, b, a] and gradients (m_ColorBumper,
// m_ColorMultiplicator, m_ColorSubstractor) as lists of {"Time": t, "Color": [r, g, b, a]};
// the obstacle colours and the balls' outline may be left out. The list must hold at least one
// theme. Every problem throws one TuningError naming the file, the field and the value; unknown
// fields are warned about in the log.
class ThemeFile {
public:
    static std::vector<ThemeData> Load(const std::filesystem::path& path);
    // The same from JSON text; `file` names it in messages.
    static std::vector<ThemeData> Parse(std::string_view text, const std::string& file);
};
