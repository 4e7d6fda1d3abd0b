#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {

class Input;

// The desktop window: an SDL2 window with an OpenGL ES 2 context (4× multisampled where the
// driver offers it), portrait like a phone by default. Its GL context is current from Open
// until it is destroyed. Only this folder sees SDL and OpenGL.
class Window {
public:
    struct Definition {
        std::string title = "Cascade";
        int width = 540;
        int height = 960;
        bool resizable = true;
    };

    // Opens a window; null when no display is available (the reason goes to the log).
    static std::unique_ptr<Window> Open(const Definition& definition);
    // A window that shows nothing, on SDL's offscreen driver (EGL, no display needed): for
    // screenshots and pixel tests. Null, with the reason in the log, when no GL context can
    // be made.
    static std::unique_ptr<Window> OpenOffscreen(const Definition& definition);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Turns pending SDL events into `input`; answers false once the user asked to close.
    bool PumpEvents(Input& input);
    // As PumpEvents last saw it: the window is minimised (or hidden), and whether it has the
    // keyboard focus. A new window counts as shown and focused until its events say otherwise
    // (drivers without a window manager may never send any).
    bool IsHidden() const;
    bool HasFocus() const;
    // Clears the frame to `color` (drawing proper comes from the renderer), then presents it.
    void Clear(Color color);
    void Present();
    // F11 in PumpEvents does this too: full screen on the desktop's own resolution, or back to
    // the window as it was.
    void ToggleFullscreen();
    bool IsFullscreen() const;
    // The window's size in the desktop's points (what Definition takes), as the user left it.
    int GetPointsWide() const;
    int GetPointsHigh() const;

    // Keeps the display awake (true) or lets the system's timeout apply.
    void SetKeepAwake(bool keepAwake);

    // The drawable size in pixels (the engine's Screen follows it); it changes when the user
    // resizes the window.
    int GetWidth() const;
    int GetHeight() const;

private:
    struct State;
    explicit Window(std::unique_ptr<State> state);
    static std::unique_ptr<Window> Create(const Definition& definition);
    std::unique_ptr<State> m_State;
};

} // namespace engine
