/*
 * Looks up a counter's default and limits in a fixed table and checks the stored value against
 * them. A bad value is repaired in the store during the read, so reading can also write. Nothing
 * is cached: each read goes back to the store.
 */
#include "game/core/SavedCounter.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/core/StoreKeys.h"

#include <algorithm>
#include <string>

namespace SavedCounter {

namespace {

// The sum of two such values, 2,000,000,000, still fits a 32-bit int.
constexpr int c_Countless = 1'000'000'000;

// No player reaches a millionth level or world; a world has at most 8 levels.
constexpr Range c_Ranges[] = {
    {StoreKeys::c_Level, 1, 1, 1'000'000},        {StoreKeys::c_LevelInsideWorld, 1, 1, 8},
    {StoreKeys::c_World, 1, 1, 1'000'000},        {StoreKeys::c_Money, 0, 0, c_Countless},
    {StoreKeys::c_TotalMoney, 0, 0, c_Countless}, {StoreKeys::c_CumulatedStars, 0, 0, c_Countless},
    {StoreKeys::c_NbrPartie, 0, 0, c_Countless},  {StoreKeys::c_BestScore, 0, 0, c_Countless},
};

} // namespace

std::span<const Range> All() {
    return c_Ranges;
}

const Range* Of(std::string_view key) {
    const Range* range = std::find_if(std::begin(c_Ranges), std::end(c_Ranges),
                                      [key](const Range& r) { return key == r.key; });
    return range == std::end(c_Ranges) ? nullptr : range;
}

int Read(std::string_view key) {
    engine::SettingsStore& store = engine::Engine::Get().GetStore();
    const Range* range = Of(key);
    if (!range) {
        engine::Log::Error("no saved counter is called \"" + std::string(key) + "\"");
        return store.GetInt(key, 0);
    }
    // An absent key yields the fallback, which lies inside its own range, so it returns below with
    // no warning and no write.
    const int value = store.GetInt(key, range->fallback);
    if (value >= range->min && value <= range->max) {
        return value;
    }
    engine::Log::Warning("saved \"" + std::string(key) + "\" = " + std::to_string(value) +
                         " is out of range " + std::to_string(range->min) + ".." +
                         std::to_string(range->max) + "; using " + std::to_string(range->fallback));
    // Storing the default lets the next read pass the check: a level of -5 becomes 1 here and is
    // not reported again.
    store.SetInt(key, range->fallback);
    return range->fallback;
}

} // namespace SavedCounter
