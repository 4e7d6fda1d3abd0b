#include "game/core/LevelSeed.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "game/core/StoreKeys.h"

#include <cstdint>
#include <string>

void LevelSeed::FirstLevel(int seed) {
    s_FirstBuild = FirstBuild::Given;
    s_Given = seed;
}

void LevelSeed::FirstLevelFromGenerator() {
    s_FirstBuild = FirstBuild::FromGenerator;
}

int LevelSeed::BeginLevelBuild(bool keepUntilWon) {
    // The int draw leaves out its upper bound: 0 to c_Max - 1.
    const auto draw = [] { return engine::Random::Range(0, c_Max); };
    int seed = 0;
    switch (s_FirstBuild) {
    case FirstBuild::Given:
        seed = s_Given;
        break;
    case FirstBuild::FromGenerator:
        seed = draw();
        break;
    case FirstBuild::AsStored: {
        const std::optional<int> pending = keepUntilWon ? Pending() : std::nullopt;
        seed = pending ? *pending : draw();
        break;
    }
    }
    s_FirstBuild = FirstBuild::AsStored;
    if (keepUntilWon) {
        engine::Engine::Get().GetStore().SetInt(StoreKeys::c_LevelSeed, seed);
    } else if (Pending()) {
        Forget();
    }
    s_Current = seed;
    // The one place the game seeds the generator (elsewhere only --seed and tests do): from here
    // on the build and the play of this level draw the numbers of its seed alone.
    engine::Random::Seed(static_cast<std::uint64_t>(seed));
    return seed;
}

std::optional<int> LevelSeed::Pending() {
    engine::SettingsStore& store = engine::Engine::Get().GetStore();
    if (!store.HasKey(StoreKeys::c_LevelSeed)) {
        return std::nullopt;
    }
    const int seed = store.GetInt(StoreKeys::c_LevelSeed, -1);
    if (seed >= 0) {
        return seed;
    }
    engine::Log::Warning(std::string("saved \"") + StoreKeys::c_LevelSeed +
                         "\" = " + std::to_string(seed) + " is not a level seed (0 to " +
                         std::to_string(c_Max) + "); the level draws a fresh one");
    Forget();
    return std::nullopt;
}

void LevelSeed::Forget() {
    engine::Engine::Get().GetStore().DeleteKey(StoreKeys::c_LevelSeed);
}
