/*
 * Resolves the assets folder anew on every call, asking Exists before Get so that it also works
 * when there is no engine.
 */
#include "game/level/TuningFiles.h"

#include "engine/runtime/Engine.h"

#include <cstdlib>

std::filesystem::path TuningFiles::AssetsDirectory() {
    if (const char* overridden = std::getenv("CASCADE_ASSETS"); overridden && *overridden) {
        return overridden;
    }
    if (engine::Engine::Exists() && !engine::Engine::Get().GetInstallFolder().empty()) {
        return engine::Engine::Get().GetInstallFolder() / "assets";
    }
    return CASCADE_ASSETS_DIR;
}
