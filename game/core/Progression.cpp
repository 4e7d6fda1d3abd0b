#include "game/core/Progression.h"

#include "engine/core/Math.h"
#include "engine/runtime/Engine.h"
#include "game/core/LevelSeed.h"
#include "game/core/SavedCounter.h"
#include "game/core/StoreKeys.h"

#include <cmath>

namespace {

int ReadWithDefault(const char* key) {
    engine::SettingsStore& store = engine::Engine::Get().GetStore();
    // SavedCounter::Read returns the default for an absent key but does not store it, so the write
    // happens here.
    if (!store.HasKey(key)) {
        store.SetInt(key, Progression::c_DefaultLevel);
    }
    return SavedCounter::Read(key);
}

void Write(const char* key, int value) {
    engine::Engine::Get().GetStore().SetInt(key, value);
}

} // namespace

int Progression::Level() {
    return ReadWithDefault(StoreKeys::c_Level);
}
void Progression::Level(int value) {
    // A stored level seed belongs to the level it was drawn for: a win (LevelUp) or any other
    // move to another level builds a fresh layout. Forgotten first, so that a game killed
    // between the two writes never builds the next level with the old one's seed.
    if (engine::Engine::Get().GetStore().GetInt(StoreKeys::c_Level, c_DefaultLevel) != value) {
        LevelSeed::Forget();
    }
    Write(StoreKeys::c_Level, value);
}
int Progression::LevelInsideWorld() {
    return ReadWithDefault(StoreKeys::c_LevelInsideWorld);
}
void Progression::LevelInsideWorld(int value) {
    Write(StoreKeys::c_LevelInsideWorld, value);
}
int Progression::World() {
    return ReadWithDefault(StoreKeys::c_World);
}
void Progression::World(int value) {
    Write(StoreKeys::c_World, value);
}

int Progression::NbrLevelInThisWorld() {
    // World 4 gives t = 0.5 and 6.5, floored to 6 levels.
    const float t = engine::Clamp01(static_cast<float>(World() - 1) / 6.0f);
    return static_cast<int>(std::floor(engine::Lerp(5.0f, 8.0f, t)));
}

void Progression::AdvanceInWorld() {
    // The length must be read before WorldUp changes the world; >= also moves on from a stored
    // level past the end, such as 7 of 5.
    if (LevelInsideWorld() >= NbrLevelInThisWorld()) {
        WorldUp();
        LevelInsideWorld(c_DefaultLevel);
        return;
    }
    LevelInsideWorld(LevelInsideWorld() + 1);
}
