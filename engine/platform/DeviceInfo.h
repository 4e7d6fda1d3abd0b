#pragma once

#include "engine/core/DeviceInfo.h"

namespace engine {

// Reads the device: processor count and memory everywhere, processor type, frequency and
// model on Linux. Needs no window; the graphics figures, which need a GL context, keep their
// defaults (ReadGraphicsInfo in GlDeviceInfo.h adds them). Cheap enough to call once at
// start-up. The main loop calls it and hands the result to the engine; the game reads it there
// (Engine::GetDeviceInfo) and never calls this itself.
DeviceInfo ReadDeviceInfo();

} // namespace engine
