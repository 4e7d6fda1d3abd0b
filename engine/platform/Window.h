#pragma once

#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {

class Input;

// The desktop window: an SDL2 window with an OpenGL ES 2 context, portrait like a phone by
// default. Only this folder sees SDL and OpenGL.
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
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Turns pending SDL events into `input`; answers false once the user asked to close.
    bool PumpEvents(Input& input);
    // Clears the frame to `color` (drawing proper comes from the renderer), then presents it.
    void Clear(Color color);
    void Present();
    // Keeps the display awake (true) or lets the system's timeout apply.
    void SetKeepAwake(bool keepAwake);

    int GetWidth() const;
    int GetHeight() const;

private:
    struct State;
    explicit Window(std::unique_ptr<State> state);
    std::unique_ptr<State> m_State;
};

} // namespace engine
