// cascade: the game, and its command line.
#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/OpenAlAudio.h"
#include "engine/platform/SqliteStore.h"
#include "engine/render/RenderSystem.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/SceneNames.h"

#include <cstdio>
#include <filesystem>

namespace {

std::filesystem::path StoreFile(const CommandLine& line) {
    const std::filesystem::path folder =
        line.dataDir.empty() ? engine::DefaultDataDirectory() : std::filesystem::path(line.dataDir);
    return folder / "settings.sqlite";
}

int ShowStore(const CommandLine& line) {
    const auto store = engine::SqliteStore::Open(StoreFile(line));
    for (const auto& [key, value] : store->Entries()) {
        std::printf("%s=%s\n", key.c_str(), value.c_str());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    const CommandLine line = CommandLine::Parse({argv + 1, argv + argc}, error);
    if (!error.empty()) {
        std::fprintf(stderr, "cascade: %s\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (line.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("cascade %s\n", CASCADE_VERSION);
        return 0;
    }
    if (line.showStore) {
        return ShowStore(line);
    }
    if (line.seed) {
        engine::Random::Seed(*line.seed);
    }

    engine::Engine engine;
    engine.SetStore(engine::SqliteStore::Open(StoreFile(line)));
    engine.SetAudio(line.headless ? nullptr : engine::OpenAlAudio::Open());
    engine::RenderSystem renderSystem(engine);
    GameScenes::Register(engine.GetScenes());
    engine.GetScenes().LoadSceneNow(SceneNames::c_Launcher);

    const bool screenshot = !line.screenshot.empty();
    return engine::RunMainLoop(engine, {.headless = line.headless,
                                        .seconds = screenshot ? line.at : line.seconds,
                                        .frames = screenshot ? -1 : line.frames,
                                        .screenshot = line.screenshot});
}
