#pragma once

#include "engine/core/Math.h"

namespace engine {

class Engine;

struct LoopOptions {
    // No window and no devices: frames advance a virtual clock as fast as they run.
    bool headless = false;
    // Stop after this many seconds of (unscaled) engine time, or this many frames; < 0: no limit.
    double seconds = -1.0;
    long long frames = -1;
    Color clearColor = Color::Hex(0x8FD3FF);
};

// Runs frames until the window is closed, the engine quits, or a limit is reached. Without a
// display it runs headless and says so in one line. Returns the process exit code.
int RunMainLoop(Engine& engine, const LoopOptions& options);

} // namespace engine
