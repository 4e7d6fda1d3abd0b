#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its files (the settings store) unless `--data-dir` says otherwise:
// `$XDG_DATA_HOME/cascade` when XDG_DATA_HOME is an absolute path, else
// `$HOME/.local/share/cascade` when HOME is an absolute path, else the same under the account's
// home folder (the password database's); an empty path when there is none of these, so that
// the game can say it has nowhere to save. The folder may not exist.
std::filesystem::path DefaultDataDirectory();

// The share/cascade folder beside the running program's bin/ folder (an installed game:
// PREFIX/bin/cascade reads PREFIX/share/cascade), when it exists and holds assets/; empty
// otherwise (a build tree, or no way to tell where the program is).
std::filesystem::path InstalledFolder();

} // namespace engine
