#include "engine/platform/MainLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cstdio>

namespace engine {

namespace {

bool LimitReached(Engine& engine, const LoopOptions& options) {
    const Time& time = engine.GetTime();
    if (options.frames >= 0 && time.GetFrameCount() >= options.frames) {
        return true;
    }
    // A hair under the limit counts: the virtual clock sums float steps.
    return options.seconds >= 0.0 && time.GetUnscaledTimeExact() + 1e-9 >= options.seconds;
}

int RunHeadless(Engine& engine, const LoopOptions& options) {
    while (!engine.IsQuitting() && !LimitReached(engine, options)) {
        engine.Frame(1.0 / engine.GetTime().GetTargetFrameRate());
    }
    return 0;
}

int RunWindowed(Engine& engine, Window& window, const LoopOptions& options) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 previous = SDL_GetPerformanceCounter();
    while (!engine.IsQuitting() && !LimitReached(engine, options)) {
        if (!window.PumpEvents(engine.GetInput())) {
            engine.Quit();
        }
        window.SetKeepAwake(engine.GetSleepTimeout() == Engine::c_NeverSleep);

        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - previous) / frequency;
        previous = now;

        window.Clear(options.clearColor);
        engine.Frame(elapsed);
        window.Present();

        // Pace to the target frame rate where vsync does not.
        const double frameSeconds = 1.0 / engine.GetTime().GetTargetFrameRate();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < frameSeconds) {
            SDL_Delay(static_cast<Uint32>((frameSeconds - spent) * 1000.0));
        }
    }
    return 0;
}

} // namespace

int RunMainLoop(Engine& engine, const LoopOptions& options) {
    if (!options.headless) {
        if (std::unique_ptr<Window> window = Window::Open({})) {
            return RunWindowed(engine, *window, options);
        }
        std::printf("No display available: running headless.\n");
        std::fflush(stdout);
    }
    return RunHeadless(engine, options);
}

} // namespace engine
