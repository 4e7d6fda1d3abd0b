#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>

namespace engine {

class Engine;

struct LoopOptions {
    // No window and no devices: frames advance a virtual clock as fast as they run.
    bool headless = false;
    // Stop after this many seconds of (unscaled) engine time, or this many frames; < 0: no limit.
    double seconds = -1.0;
    long long frames = -1;
    Color clearColor = Color::Hex(0x8FD3FF);
    // When set: render offscreen on the virtual clock until `seconds`, write that frame to this
    // PNG file, and stop (status 1, with the reason on stderr, if it could not be written).
    std::string screenshot;
    // Called once before the first frame: whether a real window shows the game (false for
    // headless runs and screenshots). The place to install what depends on it.
    std::function<void(bool windowed)> onStart;
};

// Runs frames until the window is closed, the engine quits, or a limit is reached. Without a
// display it runs headless and says so in one line. The RenderSystem, if one exists, draws
// through the window's GL renderer. Returns the process exit code.
int RunMainLoop(Engine& engine, const LoopOptions& options);

} // namespace engine
