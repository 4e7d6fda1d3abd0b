#include "engine/platform/MainLoop.h"

#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/GlDeviceInfo.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <functional>
#include <utility>

namespace engine {

namespace {

// The signal that asked the run to stop, 0 while none has. Set by the handler, read each frame.
volatile std::sig_atomic_t s_StopSignal = 0;

// The first signal asks for a clean stop at the next frame; a second one, while the first is
// still waiting for that frame (a run held in a system call), ends the process at once.
extern "C" void OnStopSignal(int signal) {
    if (s_StopSignal != 0) {
        _exit(128 + signal);
    }
    s_StopSignal = signal;
}

bool StopRequested() {
    return s_StopSignal != 0;
}

int StoppedStatus() {
    return 128 + static_cast<int>(s_StopSignal);
}

// The device as far as it can be read without GL; the graphics figures follow once a window
// has made its context current.
void ReadDevice(Engine& engine) {
    engine.SetDeviceInfo(ReadDeviceInfo());
}

void AddGraphicsInfo(Engine& engine) {
    DeviceInfo info = engine.GetDeviceInfo();
    if (ReadGraphicsInfo(info)) {
        engine.SetDeviceInfo(std::move(info));
    }
}

int RunHeadless(Engine& engine, const LoopOptions& options) {
    if (options.drawList && RenderSystem::Exists()) {
        RenderSystem::Get().SetBuildWithoutBackend(true);
    }
    FrameStats stats;
    while (!StopRequested() && !engine.IsQuitting() && !options.LimitReached(engine.GetTime())) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(1.0 / engine.GetTime().GetTargetFrameRate());
        if (options.frameStats) {
            const double milliseconds =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            if (stats.IsEmpty()) {
                // Flushed at once: a reader of the output sees when the first frame was done.
                std::printf("first-frame ms=%.3f\n", milliseconds);
                std::fflush(stdout);
            }
            stats.Add(milliseconds);
        }
    }
    if (options.frameStats) {
        std::printf("%s\n", stats.Summary().c_str());
    }
    return StopRequested() ? StoppedStatus() : engine.GetExitStatus();
}

// The game pauses while its window is minimised or out of focus. A paused loop sleeps until the
// next event, or a quarter of a second at most: it redraws the still frame a few times a second
// (a window uncovered shows it) instead of spinning through frames that change nothing.
void PauseWhileAway(Engine& engine, const Window& window) {
    engine.SetPaused(window.IsHidden() || !window.HasFocus());
    if (engine.IsPaused()) {
        SDL_WaitEventTimeout(nullptr, 250);
    }
}

// The window opens at the size the player left it (kept in the settings store), within reason.
constexpr const char* c_WidthKey = "window.width";
constexpr const char* c_HeightKey = "window.height";
constexpr int c_SmallestSide = 240;
constexpr int c_LargestSide = 8192;

Window::Definition RememberedWindow(Engine& engine) {
    Window::Definition definition;
    const int width = engine.GetStore().GetInt(c_WidthKey, definition.width);
    const int height = engine.GetStore().GetInt(c_HeightKey, definition.height);
    if (width >= c_SmallestSide && width <= c_LargestSide && height >= c_SmallestSide &&
        height <= c_LargestSide) {
        definition.width = width;
        definition.height = height;
    }
    return definition;
}

void RememberWindow(Engine& engine, const Window& window) {
    if (window.IsFullscreen()) {
        return; // the window's own size stays the one to come back to
    }
    engine.GetStore().SetInt(c_WidthKey, window.GetPointsWide());
    engine.GetStore().SetInt(c_HeightKey, window.GetPointsHigh());
}

int RunWindowed(Engine& engine, Window& window, const LoopOptions& options) {
    GlRenderer renderer;
    RenderSystem* render = RenderSystem::Exists() ? &RenderSystem::Get() : nullptr;
    if (render) {
        render->SetBackend(&renderer);
    }
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    while (!StopRequested() && !engine.IsQuitting() && !options.LimitReached(engine.GetTime())) {
        if (!window.PumpEvents(engine.GetInput())) {
            engine.Quit();
        }
        PauseWhileAway(engine, window);
        window.SetKeepAwake(engine.GetSleepTimeout() == Engine::c_NeverSleep);
        engine.GetScreen().SetSize(window.GetWidth(), window.GetHeight());

        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - previous) / frequency;
        previous = now;

        if (!render) {
            window.Clear(options.clearColor);
        }
        engine.Frame(elapsed);
        window.Present();

        // Pace to the target frame rate where vsync does not.
        const double frameSeconds = 1.0 / engine.GetTime().GetTargetFrameRate();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < frameSeconds) {
            SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
        }
    }
    if (render) {
        render->SetBackend(nullptr);
    }
    RememberWindow(engine, window);
    return StopRequested() ? StoppedStatus() : engine.GetExitStatus();
}

// Frames on the virtual clock, drawn offscreen; the last one becomes the PNG.
int RunScreenshot(Engine& engine, const LoopOptions& options,
                  const std::function<void(bool)>& start) {
    const std::unique_ptr<Window> window = Window::OpenOffscreen({.resizable = false});
    if (!window) {
        std::fprintf(stderr, "cascade: no offscreen OpenGL ES 2 context for the screenshot\n");
        return 1;
    }
    AddGraphicsInfo(engine);
    start(false);
    GlRenderer renderer;
    RenderSystem* render = RenderSystem::Exists() ? &RenderSystem::Get() : nullptr;
    if (!render || !renderer.IsReady()) {
        std::fprintf(stderr, "cascade: nothing can draw the screenshot (see the log)\n");
        return 1;
    }
    engine.GetScreen().SetSize(window->GetWidth(), window->GetHeight());
    // The frames before the one shown are built but not rasterised: a screenshot a minute into
    // a level costs the simulation, not thousands of software-rendered frames.
    const double step = 1.0 / engine.GetTime().GetTargetFrameRate();
    auto nextIsLast = [&] {
        const Time& time = engine.GetTime();
        return (options.frames >= 0 && time.GetFrameCount() + 1 >= options.frames) ||
               (options.seconds >= 0.0 &&
                time.GetUnscaledTimeExact() + step + 1e-9 >= options.seconds);
    };
    render->SetBackend(nullptr);
    // The offscreen window's events are read too: an SDL_QUIT ends the run like a signal.
    bool closed = false;
    while (!StopRequested() && !engine.IsQuitting() && !nextIsLast()) {
        if (!window->PumpEvents(engine.GetInput())) {
            closed = true;
            break;
        }
        engine.Frame(step);
    }
    if (StopRequested()) {
        return StoppedStatus();
    }
    if (closed) {
        std::fprintf(stderr, "cascade: stopped before the screenshot's frame\n");
        return 1;
    }
    render->SetBackend(&renderer);
    engine.Frame(step);
    std::string reason;
    const bool saved =
        SaveScreenshot(options.screenshot, window->GetWidth(), window->GetHeight(), &reason);
    render->SetBackend(nullptr);
    if (!saved) {
        std::fprintf(stderr, "cascade: could not write the screenshot to %s: %s\n",
                     options.screenshot.c_str(), reason.c_str());
        return 1;
    }
    return 0;
}

} // namespace

void InstallStopSignals() {
    // SDL would turn these signals into SDL_QUIT events, which only a window's loop reads.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    action.sa_flags = SA_RESTART; // a store write under way is not cut short
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int RunMainLoop(Engine& engine, const LoopOptions& options) {
    InstallStopSignals();
    auto start = [&options](bool windowed) {
        if (options.onStart) {
            options.onStart(windowed);
        }
    };
    // Before the first scene loads, so that everything the scene builds sees the device.
    ReadDevice(engine);
    if (!options.screenshot.empty()) {
        return RunScreenshot(engine, options, start);
    }
    if (!options.headless) {
        if (std::unique_ptr<Window> window = Window::Open(RememberedWindow(engine))) {
            AddGraphicsInfo(engine);
            start(true);
            return RunWindowed(engine, *window, options);
        }
        if (options.onNoDisplay) {
            options.onNoDisplay();
        } else {
            std::printf("No display available: running headless.\n");
        }
        std::fflush(stdout);
    }
    start(false);
    return RunHeadless(engine, options);
}

} // namespace engine
