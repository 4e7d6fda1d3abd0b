#pragma once

#include <span>
#include <string_view>

// The saved counters of the game, each with its default and the values that make sense for it.
// Every read of a counter goes through here, so that a damaged or tampered store can never
// hand the game a level −5 or a negative coin total.
namespace SavedCounter {

struct Range {
    const char* key;
    int fallback; // the value when the key is absent or out of range
    int min;
    int max; // well below INT_MAX, so that counting up can never overflow
};

// Every counter with its range.
std::span<const Range> All();

// The range of `key`, or null if `key` is not a counter.
const Range* Of(std::string_view key);

// The stored value of `key`, or its default when absent. A value outside the key's range is
// replaced in the store by the default, with one warning in the engine log that names the key
// and the value, and the default is returned. A key that is not a counter is read unchecked,
// with an error in the log.
int Read(std::string_view key);

} // namespace SavedCounter
