#include "game/level/TuningFiles.h"

#include <cstdlib>

std::filesystem::path TuningFiles::AssetsDirectory() {
    if (const char* overridden = std::getenv("CASCADE_ASSETS"); overridden && *overridden) {
        return overridden;
    }
    return CASCADE_ASSETS_DIR;
}
