#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its files (the settings store) unless `--data-dir` says otherwise:
// `$XDG_DATA_HOME/cascade` when XDG_DATA_HOME is an absolute path, else
// `$HOME/.local/share/cascade` when HOME is set, else `./cascade-data`. The folder may not exist.
std::filesystem::path DefaultDataDirectory();

} // namespace engine
