#pragma once

#include <span>

namespace engine {

// Vibrates the device: `pattern` alternates vibration and pause times in milliseconds, starting
// with a vibration, and replaces any pattern still running. On the web through the browser's
// vibration API; does nothing where the browser has none or refuses it (most ask for a tap on
// the page first), for an empty pattern, and off the web.
void Vibrate(std::span<const int> pattern);

// Whether this device can vibrate at all: a browser with the vibration API (phones, mostly).
bool HasVibration();

} // namespace engine
