// The main loop in a browser: one Engine::Frame per animation frame, on the page's canvas.
#include "engine/core/Log.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/FrameStats.h"
#include "engine/platform/GlDeviceInfo.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/MainLoop.h"
#include "engine/platform/WebCanvas.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"

#include <emscripten.h>

#include <cstdio>
#include <memory>

namespace engine {

namespace {

// Tells the page what happened (`Module.onCascade(what, value)`, when the page set one): the
// first frame drawn, the end of the run with its status, the game paused or resumed.
// clang-format off
EM_JS(void, NotifyPage, (const char* what, int value), {
    if (typeof Module.onCascade === "function") {
        Module.onCascade(UTF8ToString(what), value);
    }
});
// clang-format on

// A browser never hands the frame's whole budget to a headless run: it simulates this much
// wall time per animation frame and gives the page back.
constexpr double c_HeadlessSliceMs = 12.0;

struct WebLoop {
    Engine& engine;
    LoopOptions options;
    std::unique_ptr<WebCanvas> canvas; // null for headless runs
    std::unique_ptr<GlRenderer> renderer;
    double previousMs = 0.0;
    bool firstFrameShown = false;
    FrameStats stats;
};

void End(WebLoop& loop, int status) {
    emscripten_cancel_main_loop();
    if (loop.options.frameStats) {
        std::printf("%s\n", loop.stats.Summary().c_str());
    }
    if (RenderSystem::Exists()) {
        RenderSystem::Get().SetBackend(nullptr);
    }
    std::fflush(stdout);
    NotifyPage("ended", status);
}

void RunHeadlessSlice(WebLoop& loop) {
    Engine& engine = loop.engine;
    const double until = emscripten_get_now() + c_HeadlessSliceMs;
    while (emscripten_get_now() < until) {
        if (engine.IsQuitting() || loop.options.LimitReached(engine.GetTime())) {
            End(loop, engine.GetExitStatus());
            return;
        }
        const double start = emscripten_get_now();
        engine.Frame(1.0 / engine.GetTime().GetTargetFrameRate());
        if (loop.options.frameStats) {
            loop.stats.Add(emscripten_get_now() - start);
        }
    }
}

void RunFrame(void* data) {
    WebLoop& loop = *static_cast<WebLoop*>(data);
    Engine& engine = loop.engine;
    if (!loop.canvas) {
        RunHeadlessSlice(loop);
        return;
    }
    if (engine.IsQuitting() || loop.options.LimitReached(engine.GetTime())) {
        End(loop, engine.GetExitStatus());
        return;
    }
    WebCanvas& canvas = *loop.canvas;
    canvas.FitToPage(engine.GetScreen().GetMaxPixelRatio());
    canvas.SetKeepAwake(engine.GetSleepTimeout() == Engine::c_NeverSleep);
    engine.GetScreen().SetSize(canvas.GetWidth(), canvas.GetHeight());
    engine.GetScreen().SetSafeArea(canvas.GetSafeArea());

    const double now = emscripten_get_now();
    const double elapsed = (now - loop.previousMs) / 1000.0;
    loop.previousMs = now;
    engine.Frame(elapsed);
    if (!loop.firstFrameShown) {
        loop.firstFrameShown = true;
        NotifyPage("firstFrame", static_cast<int>(engine.GetTime().GetFrameCount()));
    }
}

} // namespace

void InstallStopSignals() {
    // A page has no signals: the browser ends it.
}

int RunMainLoop(Engine& engine, const LoopOptions& options) {
    engine.SetDeviceInfo(ReadDeviceInfo());
    if (!options.screenshot.empty()) {
        std::fprintf(stderr, "cascade: screenshots are taken by the browser here\n");
        return 2;
    }
    // The loop outlives this call: the browser calls RunFrame after main has returned.
    auto* loop = new WebLoop{.engine = engine, .options = options};
    if (!options.headless) {
        loop->canvas = WebCanvas::Open(engine.GetInput());
        if (!loop->canvas) {
            NotifyPage("ended", 1);
            return 1;
        }
        DeviceInfo info = engine.GetDeviceInfo();
        if (ReadGraphicsInfo(info)) {
            engine.SetDeviceInfo(std::move(info));
        }
        loop->renderer = std::make_unique<GlRenderer>();
        loop->canvas->SetVisibilityListener([loop](bool hidden) {
            loop->engine.SetPaused(hidden);
            // The hidden time is not a frame's: the first frame back is an ordinary one.
            loop->previousMs = emscripten_get_now();
            NotifyPage(hidden ? "paused" : "resumed", 0);
        });
    }
    if (options.onStart) {
        options.onStart(!options.headless);
    }
    if (loop->renderer && RenderSystem::Exists()) {
        RenderSystem::Get().SetBackend(loop->renderer.get());
    }
    if (!loop->canvas && options.drawList && RenderSystem::Exists()) {
        RenderSystem::Get().SetBuildWithoutBackend(true);
    }
    if (loop->canvas && loop->canvas->IsHidden()) {
        engine.SetPaused(true);
    }
    loop->previousMs = emscripten_get_now();
    // Frames come from requestAnimationFrame; main's stack stays as it is (the engine lives
    // there), since this call does not return to it.
    emscripten_set_main_loop_arg(RunFrame, loop, 0, 1);
    return 0;
}

} // namespace engine
