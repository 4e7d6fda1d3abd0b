#pragma once

#include <filesystem>
#include <string_view>

// Where the tuning files a designer edits are found at run time.
class TuningFiles {
public:
    static constexpr std::string_view c_LevelData = "level_data.json";
    static constexpr std::string_view c_Quality = "quality.json";
    static constexpr std::string_view c_Themes = "themes.json";
    static constexpr std::string_view c_Obstacles = "obstacles.json";

    // The folder named by the CASCADE_ASSETS environment variable when it is set and not
    // empty; else an installed game's share/cascade/assets (the engine's install folder);
    // else the repository's assets/ folder, which the build names.
    static std::filesystem::path AssetsDirectory();
    // A file of that folder: Path(c_LevelData).
    static std::filesystem::path Path(std::string_view fileName) {
        return AssetsDirectory() / fileName;
    }
};
