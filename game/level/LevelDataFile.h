#pragma once

#include "game/level/LevelData.h"

#include <filesystem>
#include <string>
#include <string_view>

class TemplateRegistry;

// Loads LevelData from a tuning file (assets/level_data.json), whose fields carry the names of
// LevelData's members. Every problem throws one TuningError naming the file, the field and the
// value; unknown fields are warned about in the log.
//
// "Bands" lists difficulty bands, each a range of levels and fields that override the file's:
//     "Bands": [{"Levels": {"Min": 1, "Max": 5}, "RatioSubstractor": 0.2},
//               {"Levels": {"Min": 21}, "NbrStep": {"Min": 5}}]
// Objects merge member by member (NbrStep.Max stays the file's above), lists are replaced
// whole; "Max" left out opens the band to every later level. Each band's merged values are
// validated as the file's are, the messages naming the band ("Bands[1].NbrStep.Min must be at
// least 1, got 0"). A band with no level range, an inverted one, one that shares a level with
// another band or a field the file does not have is an error too.
class LevelDataFile {
public:
    // Reads and validates the file. With a registry, package entries are resolved too (see
    // ResolveTemplates); without one, they keep their names for a later ResolveTemplates.
    static LevelData Load(const std::filesystem::path& path,
                          const TemplateRegistry* registry = nullptr);
    // The same from JSON text; `file` names it in messages.
    static LevelData Parse(std::string_view text, const std::string& file,
                           const TemplateRegistry* registry = nullptr);

    // Holds the data to what level generation needs: every range with Min <= Max, at least one
    // step, one column and no negative line count, ratios and weights in [0, 1], the value
    // lists and PackageByStep not empty, a level wide and tall enough for its obstacle zone.
    static void Validate(const LevelData& data, const std::string& file);

    // Gives every named package entry (the bands' too) the registry's template of that name, so
    // that GetRandomObject can hand it out. A name the registry does not know throws.
    static void ResolveTemplates(LevelData& data, const TemplateRegistry& registry,
                                 const std::string& file);
};
