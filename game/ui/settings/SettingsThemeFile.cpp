/*
 * Turns theme JSON into a list of themes. Load and Parse differ only in where the text comes from:
 * both hand the parsed value to FromJson, which walks the ThemeData array and reads two colours
 * per entry. LoadAll adds the fixed file name and treats an absent file as no themes.
 */
#include "game/ui/settings/SettingsThemeFile.h"

#include "game/level/TuningError.h"
#include "game/level/TuningFiles.h"
#include "game/level/TuningReader.h"

#include <system_error>

using nlohmann::json;

namespace Orrery::Visual::UI {
namespace {

void ReadRequired(TuningReader& reader, const char* key, engine::Color& out) {
    // An absent key throws before Read runs, so no theme enters the list with a colour left out.
    if (!reader.Find(key)) {
        throw TuningError(reader.File(), reader.PathOf(key),
                          "is missing (every theme gives both colours)");
    }
    reader.Read(key, out);
}

std::vector<SettingsThemeData> FromJson(const json& value, const std::string& file) {
    TuningReader root(file, value, "");
    std::vector<SettingsThemeData> themes;
    const json* list = root.FindArray("ThemeData");
    // A null list skips the loop and the result stays empty.
    if (list) {
        const std::string path = root.PathOf("ThemeData");
        for (std::size_t i = 0; i < list->size(); ++i) {
            TuningReader reader(file, (*list)[i], TuningReader::ItemPath(path, i));
            SettingsThemeData theme;
            ReadRequired(reader, "m_MainColor", theme.m_MainColor);
            ReadRequired(reader, "m_SecondaryColor", theme.m_SecondaryColor);
            reader.CheckUnknownFields();
            themes.push_back(theme);
        }
    }
    root.CheckUnknownFields();
    return themes;
}

} // namespace

std::vector<SettingsThemeData> SettingsThemeFile::LoadAll() {
    const std::filesystem::path path = TuningFiles::Path(c_FileName);
    std::error_code error;
    // This overload reports through the error code instead of throwing; a path that cannot be
    // examined returns false and counts as absent.
    if (!std::filesystem::exists(path, error)) {
        return {};
    }
    return Load(path);
}

std::vector<SettingsThemeData> SettingsThemeFile::Load(const std::filesystem::path& path) {
    return FromJson(TuningReader::ParseFile(path), path.string());
}

std::vector<SettingsThemeData> SettingsThemeFile::Parse(std::string_view text,
                                                        const std::string& file) {
    return FromJson(TuningReader::ParseText(text, file), file);
}

} // namespace Orrery::Visual::UI
