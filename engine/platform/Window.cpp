#include "engine/platform/Window.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace engine {

struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    int width = 0;
    int height = 0;
    bool keepAwake = false;
};

namespace {

Key ToKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) {
        return static_cast<Key>(static_cast<std::size_t>(Key::A) +
                                static_cast<std::size_t>(code - SDLK_a));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return static_cast<Key>(static_cast<std::size_t>(Key::Num0) +
                                static_cast<std::size_t>(code - SDLK_0));
    }
    switch (code) {
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_RETURN:
        return Key::Enter;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    default:
        return Key::Unknown;
    }
}

// SDL falls back to drivers that show nothing (offscreen, dummy) when there is no display;
// unless one of them was asked for by name, that counts as having no display.
bool HasDisplay() {
    if (std::getenv("SDL_VIDEODRIVER")) {
        return true;
    }
#if defined(__linux__)
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        return false;
    }
#endif
    return true;
}

bool ShowsNothing(const char* driver) {
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

} // namespace

std::unique_ptr<Window> Window::Open(const Definition& definition) {
    if (!HasDisplay()) {
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Info(std::string("No display: ") + SDL_GetError());
        return nullptr;
    }
    if (!std::getenv("SDL_VIDEODRIVER") && ShowsNothing(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    auto state = std::make_unique<State>();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (definition.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    state->window =
        SDL_CreateWindow(definition.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         definition.width, definition.height, flags);
    if (state->window) {
        state->context = SDL_GL_CreateContext(state->window);
    }
    if (!state->window || !state->context) {
        Log::Info(std::string("No window: ") + SDL_GetError());
        if (state->window) {
            SDL_DestroyWindow(state->window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    SDL_GL_GetDrawableSize(state->window, &state->width, &state->height);
    Log::Info("Window " + std::to_string(state->width) + "x" + std::to_string(state->height) +
              " on " + SDL_GetCurrentVideoDriver());
    return std::unique_ptr<Window>(new Window(std::move(state)));
}

Window::Window(std::unique_ptr<State> state)
    : m_State(std::move(state)) {}

Window::~Window() {
    SDL_GL_DeleteContext(m_State->context);
    SDL_DestroyWindow(m_State->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PumpEvents(Input& input) {
    bool open = true;
    SDL_Event event;
    // The pointer is the left mouse button, or the first touch, which SDL reports as the mouse.
    // SDL's y runs down, ours up.
    auto toPointer = [this](float x, float y) {
        return Vec2{x, static_cast<float>(m_State->height) - y};
    };
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                SDL_GL_GetDrawableSize(m_State->window, &m_State->width, &m_State->height);
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input.FeedPointerDown(toPointer(static_cast<float>(event.button.x),
                                                static_cast<float>(event.button.y)));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                input.FeedPointerUp(toPointer(static_cast<float>(event.button.x),
                                              static_cast<float>(event.button.y)));
            }
            break;
        case SDL_MOUSEMOTION:
            input.FeedPointerMove(
                toPointer(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_KEYDOWN:
            if (!event.key.repeat) {
                input.FeedKeyDown(ToKey(event.key.keysym.sym));
            }
            break;
        case SDL_KEYUP:
            input.FeedKeyUp(ToKey(event.key.keysym.sym));
            break;
        default:
            break;
        }
    }
    return open;
}

void Window::Clear(Color color) {
    glViewport(0, 0, m_State->width, m_State->height);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Window::Present() {
    SDL_GL_SwapWindow(m_State->window);
}

void Window::SetKeepAwake(bool keepAwake) {
    if (keepAwake == m_State->keepAwake) {
        return;
    }
    m_State->keepAwake = keepAwake;
    if (keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

int Window::GetWidth() const {
    return m_State->width;
}
int Window::GetHeight() const {
    return m_State->height;
}

} // namespace engine
