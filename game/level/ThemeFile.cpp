/*
 * Turns theme JSON into a list of ThemeData, in file order. Load and Parse differ only in where
 * the JSON comes from; both hand it to FromJson, which opens one reader on the top object and one
 * more on each list entry. The first bad value throws out of the whole load, so a caller gets a
 * complete list or none.
 */
#include "game/level/ThemeFile.h"

#include "game/level/TuningError.h"
#include "game/level/TuningReader.h"

using nlohmann::json;

namespace {

// Reads into a plain colour first, so `out` becomes set only once the value has passed its checks;
// an absent key leaves it as it was.
void ReadOptional(TuningReader& reader, const char* key, std::optional<engine::Color>& out) {
    if (reader.Find(key)) {
        engine::Color color;
        reader.Read(key, color);
        out = color;
    }
}

std::vector<ThemeData> FromJson(const json& value, const std::string& file) {
    TuningReader root(file, value, "");
    const json* list = root.FindArray("m_ThemeList");
    // A value that is not an array has already thrown in FindArray, so only an absent list (null)
    // and an empty one arrive here.
    if (!list || list->empty()) {
        throw TuningError(file, "m_ThemeList",
                          "must list at least one theme (the level number picks one), got " +
                              (list ? TuningReader::Describe(*list) : std::string("nothing")));
    }
    std::vector<ThemeData> themes;
    const std::string path = root.PathOf("m_ThemeList");
    for (std::size_t i = 0; i < list->size(); ++i) {
        TuningReader reader(file, (*list)[i], TuningReader::ItemPath(path, i));
        ThemeData theme;
        reader.Read("m_ColorIndestructible", theme.m_ColorIndestructible);
        reader.Read("m_ColorBackground", theme.m_ColorBackground);
        reader.Read("m_ColorDecorLevel", theme.m_ColorDecorLevel);
        reader.Read("m_ColorBumper", theme.m_ColorBumper);
        reader.Read("m_ColorMultiplicator", theme.m_ColorMultiplicator);
        reader.Read("m_ColorSubstractor", theme.m_ColorSubstractor);
        ReadOptional(reader, "m_ColorBreakableWall", theme.m_ColorBreakableWall);
        ReadOptional(reader, "m_ColorBlades", theme.m_ColorBlades);
        ReadOptional(reader, "m_ColorTeleporter", theme.m_ColorTeleporter);
        ReadOptional(reader, "m_ColorBallRim", theme.m_ColorBallRim);
        // Must follow the last read: a key counts as known only after it has been asked for.
        reader.CheckUnknownFields();
        themes.push_back(std::move(theme));
    }
    root.CheckUnknownFields();
    return themes;
}

} // namespace

std::vector<ThemeData> ThemeFile::Load(const std::filesystem::path& path) {
    // The readers keep references to the JSON and to the file name; both temporaries live until
    // FromJson has returned.
    return FromJson(TuningReader::ParseFile(path), path.string());
}

std::vector<ThemeData> ThemeFile::Parse(std::string_view text, const std::string& file) {
    return FromJson(TuningReader::ParseText(text, file), file);
}
