/*
 * Picks data folders from environment variables and the running program's own path, creating
 * nothing; whatever is unset or fails leads to the next choice or to an empty path.
 */
#include "engine/platform/DataDirectory.h"

#include <cstdlib>

namespace engine {

std::filesystem::path DefaultDataDirectory() {
    // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        std::filesystem::path base(xdg);
        if (base.is_absolute()) {
            return base / "cascade";
        }
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "cascade";
    }
    return std::filesystem::path(".") / "cascade-data";
}

std::filesystem::path InstalledFolder() {
    // Passing an error code makes a failed lookup return an empty path instead of throwing.
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.empty()) {
        return {};
    }
    // The first parent drops the program's name, the second its folder: /opt/game/bin/cascade
    // gives /opt/game/share/cascade.
    std::filesystem::path folder = program.parent_path().parent_path() / "share" / "cascade";
    return std::filesystem::is_directory(folder / "assets", error) ? folder
                                                                   : std::filesystem::path();
}

} // namespace engine
