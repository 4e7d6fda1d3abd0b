#pragma once

#include "engine/core/Math.h"
#include "engine/core/Time.h"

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
    // Headless runs: print a summary of the frames' wall times when the run ends (FrameStats).
    bool frameStats = false;
    // Headless runs: build each frame's draw list as a window's run would, and draw nothing, so
    // that a benchmark's headless frame costs what a drawn one does short of the GPU.
    bool drawList = false;
    // Called once before the first frame: whether a real window shows the game (false for
    // headless runs and screenshots). The place to install what depends on it.
    std::function<void(bool windowed)> onStart;
    // Called when a window was asked for and none can open (no display), before onStart: the
    // run goes on headless, and this is the place to give it something to do and say so. Left
    // empty, the run just goes on headless with a one-line notice.
    std::function<void()> onNoDisplay;

    // Whether `time` has reached the frame or second limit. A hair under the second limit
    // counts: the virtual clock sums float steps.
    bool LimitReached(const Time& time) const {
        if (frames >= 0 && time.GetFrameCount() >= frames) {
            return true;
        }
        return seconds >= 0.0 && time.GetUnscaledTimeExact() + 1e-9 >= seconds;
    }
};

// Catches SIGINT and SIGTERM from now on (and keeps SDL from catching them): a run then stops
// cleanly at its next frame and RunMainLoop returns 128 + the signal's number, the status a
// shell gives a process the signal ended. A second stop signal before that frame ends the
// process at once, with the same status (a run stuck in a system call still stops). Call it first
// thing, before any SDL start-up; RunMainLoop calls it too.
void InstallStopSignals();

// Runs frames until the window is closed, the engine quits, a limit is reached or a stop
// signal arrives. Without a
// display it runs headless and says so in one line. The RenderSystem, if one exists, draws
// through the window's GL renderer. Returns the process exit code.
int RunMainLoop(Engine& engine, const LoopOptions& options);

} // namespace engine
