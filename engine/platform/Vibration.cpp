/*
 * Hands a vibration pattern to the browser through small JavaScript functions; off the web the
 * same two functions are stubs, so callers need no platform checks.
 */
#include "engine/platform/Vibration.h"

#ifdef __EMSCRIPTEN__

#include <emscripten.h>

// clang-format off
EM_JS(void, cascade_vibrate, (const int* pattern, int count), {
    try {
        if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function") return;
        var times = [];
        // HEAP32 counts in ints, not bytes: address 4096 is element 1024.
        for (var i = 0; i < count; ++i) times.push(HEAP32[(pattern >> 2) + i]);
        navigator.vibrate(times);
    } catch (e) {
    }
});
EM_JS(int, cascade_has_vibration, (), {
    return typeof navigator !== "undefined" && typeof navigator.vibrate === "function" ? 1 : 0;
});
// clang-format on

namespace engine {

bool HasVibration() {
    return cascade_has_vibration() != 0;
}

void Vibrate(std::span<const int> pattern) {
    // An empty list would make the browser stop a running vibration.
    if (!pattern.empty()) {
        cascade_vibrate(pattern.data(), static_cast<int>(pattern.size()));
    }
}

} // namespace engine

#else

namespace engine {

void Vibrate(std::span<const int>) {}

bool HasVibration() {
    return false;
}

} // namespace engine

#endif
