#pragma once

#include "game/level/ObstacleData.h"

#include <filesystem>
#include <string>
#include <string_view>

// Loads ObstacleData from its tuning file (assets/obstacles.json), whose fields carry the names
// of ObstacleData's members; gradients are lists of {"Time", "Color"} keys and the sag curve a
// list of {"Time", "Value"} keys. Every problem throws one TuningError naming the file, the
// field and the value; unknown fields are warned about in the log.
class ObstacleFile {
public:
    static ObstacleData Load(const std::filesystem::path& path);
    // The same from JSON text; `file` names it in messages.
    static ObstacleData Parse(std::string_view text, const std::string& file);
    // Holds the data to what the obstacles need: gradients and the sag curve with keys, counts
    // of at least 1, speeds and sizes within what a playable level takes.
    static void Validate(const ObstacleData& data, const std::string& file);
};
