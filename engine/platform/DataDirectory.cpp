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

} // namespace engine
