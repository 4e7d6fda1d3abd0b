/*
 * Ties one SDL video subsystem reference, one window and one GL context together for the life of a
 * Window. The two ways of opening differ in how the video driver is chosen, then share Create,
 * which gives the subsystem back itself when it fails; on success that duty passes to the
 * destructor. From then on PumpEvents copies what SDL reports into State, and the size, visibility
 * and focus getters, the pointer conversion and Clear read it from there. They are therefore as
 * fresh as the last pump, except that ToggleFullscreen also refreshes the size.
 */
#include "engine/platform/Window.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define CASCADE_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a preprocessor without __has_feature could not parse the call, even
// behind a false defined().
#define CASCADE_LEAK_CHECKS 1
#endif
#endif
#if defined(CASCADE_LEAK_CHECKS)
#include <sanitizer/lsan_interface.h>
#endif

namespace engine {

// The handles are raw and State has no destructor: Create releases them when an attempt fails,
// ~Window otherwise.
struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Drawable pixels, not the window points that SDL's mouse events and Definition use.
    int width = 0;
    int height = 0;
    // Mirrors SDL's own screen saver setting, so that SetKeepAwake can skip calls that change
    // nothing.
    bool keepAwake = false;
    bool hidden = false;
    bool focused = true;
};

namespace {

// Letters and digits are mapped by offset, so Key must keep A to Z and Num0 to Num9 contiguous and
// in order: SDLK_c is 2 past SDLK_a and becomes the key 2 past Key::A. A key without a mapping
// becomes Key::Unknown.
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
    case SDLK_F1:
        return Key::F1;
    case SDLK_BACKQUOTE:
        return Key::Backquote;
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
    // One variable is enough: DISPLAY stands for X11, WAYLAND_DISPLAY for Wayland.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        return false;
    }
#endif
    return true;
}

bool ShowsNothing(const char* driver) {
    // SDL names no driver (null) while video is not initialised; the test must come first because
    // strcmp needs a string.
    return !driver || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0;
}

// The GL driver keeps some allocations of its start-up for the life of the process, and once
// SDL unloads it the leak checker of sanitizer builds can no longer tell whose they are: they
// are left out of the check.
struct DriverStartUp {
#if defined(CASCADE_LEAK_CHECKS)
    DriverStartUp() {
        // The switch counts per thread, so each disable needs its enable on the same thread; the
        // scope of a local object guarantees that on every return.
        __lsan_disable();
    }
    ~DriverStartUp() {
        __lsan_enable();
    }
#else
    DriverStartUp() = default;
#endif
    DriverStartUp(const DriverStartUp&) = delete;
    DriverStartUp& operator=(const DriverStartUp&) = delete;
};

} // namespace

std::unique_ptr<Window> Window::Open(const Definition& definition) {
    if (!HasDisplay()) {
        return nullptr;
    }
    // Lives until Open has returned, so the context made inside Create is covered as well as the
    // subsystem's start.
    [[maybe_unused]] const DriverStartUp startUp;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Info(std::string("No display: ") + SDL_GetError());
        return nullptr;
    }
    if (!std::getenv("SDL_VIDEODRIVER") && ShowsNothing(SDL_GetCurrentVideoDriver())) {
        // Initialisation succeeded here, so its reference must be given back: no Window exists
        // whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return Create(definition);
}

std::unique_ptr<Window> Window::OpenOffscreen(const Definition& definition) {
    [[maybe_unused]] const DriverStartUp startUp;
    // The hint beats an SDL_VIDEODRIVER of the environment, for this initialisation only.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    // The result is kept rather than tested at once, so that the hint is reset on failure as well
    // as on success.
    const int initialised = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (initialised != 0) {
        Log::Error(std::string("No offscreen video driver: ") + SDL_GetError());
        return nullptr;
    }
    return Create(definition);
}

std::unique_ptr<Window> Window::Create(const Definition& definition) {
    auto state = std::make_unique<State>();
    // With high density allowed the drawable can have more pixels than the window has points,
    // which is why the two sizes are kept apart.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (definition.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    // Multisampled first, for smooth shape edges; plain if the driver refuses.
    for (const int samples : {4, 0}) {
        // SDL reads these attributes when it creates the window, so they come first, and a retry
        // with other samples needs a new window, not just a new context. The reset stops the first
        // attempt's values from reaching the second.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
        state->window =
            SDL_CreateWindow(definition.title.c_str(), SDL_WINDOWPOS_CENTERED,
                             SDL_WINDOWPOS_CENTERED, definition.width, definition.height, flags);
        if (state->window) {
            state->context = SDL_GL_CreateContext(state->window);
        }
        // A null context covers both failures, no window and a window without a context; only the
        // second leaves something to destroy before the next attempt.
        if (state->context) {
            break;
        }
        if (state->window) {
            SDL_DestroyWindow(state->window);
            state->window = nullptr;
        }
    }
    if (!state->context) {
        Log::Warning(std::string("No OpenGL ES 2 window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_SetSwapInterval(1);
    // Read once here so the size is right before the first resize event arrives.
    SDL_GL_GetDrawableSize(state->window, &state->width, &state->height);
    // SDL keeps the display awake from its start unless told otherwise: the first
    // SetKeepAwake(false) must reach it.
    state->keepAwake = !SDL_IsScreenSaverEnabled();
    Log::Debug("Window " + std::to_string(state->width) + "x" + std::to_string(state->height) +
               " on " + SDL_GetCurrentVideoDriver());
    // The constructor is private, out of reach of std::make_unique.
    return std::unique_ptr<Window>(new Window(std::move(state)));
}

Window::Window(std::unique_ptr<State> state)
    : m_State(std::move(state)) {}

Window::~Window() {
    // The context goes before its window, and both before the video subsystem they depend on.
    SDL_GL_DeleteContext(m_State->context);
    SDL_DestroyWindow(m_State->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::PumpEvents(Input& input) {
    // Cleared by a quit event, but the queue is still drained to its end. The next call starts
    // from true again, so the caller has to act on the false it gets.
    bool open = true;
    SDL_Event event;
    // The pointer is the left mouse button, or the first touch, which SDL reports as the mouse.
    // SDL's y runs down, ours up, and SDL counts window points where the screen counts pixels
    // (more of them on high-density displays).
    auto toPointer = [this](float x, float y) {
        int pointsWide = 0;
        int pointsHigh = 0;
        SDL_GetWindowSize(m_State->window, &pointsWide, &pointsHigh);
        // With 1080x1920 pixels over 540x960 points both factors are 2: the point (100, 960), at
        // the bottom edge, becomes (200, 0). A size of zero points falls back to 1 instead of
        // dividing by zero.
        const float sx = pointsWide > 0
                             ? static_cast<float>(m_State->width) / static_cast<float>(pointsWide)
                             : 1.0f;
        const float sy = pointsHigh > 0
                             ? static_cast<float>(m_State->height) / static_cast<float>(pointsHigh)
                             : 1.0f;
        return Vec2{x * sx, static_cast<float>(m_State->height) - y * sy};
    };
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_QUIT:
            open = false;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // Asked again from SDL because the event carries points, not pixels. Pointer
                // events later in the queue are already converted with the new size.
                SDL_GL_GetDrawableSize(m_State->window, &m_State->width, &m_State->height);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                m_State->hidden = true;
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                m_State->hidden = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                m_State->focused = false;
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                m_State->focused = true;
                break;
            default:
                break;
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
            // Moves are fed whether or not the button is held.
            input.FeedPointerMove(
                toPointer(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            break;
        case SDL_KEYDOWN:
            // F11 is kept from `input` on its way down, and its repeats are dropped so that
            // holding it does not flip the window back and forth. Its release still goes through
            // below, as Key::Unknown.
            if (event.key.keysym.sym == SDLK_F11) {
                if (!event.key.repeat) {
                    ToggleFullscreen();
                }
            } else if (!event.key.repeat) {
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
    // Set on each clear, so the viewport follows a resize without further bookkeeping.
    glViewport(0, 0, m_State->width, m_State->height);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Window::Present() {
    SDL_GL_SwapWindow(m_State->window);
}

void Window::ToggleFullscreen() {
    SDL_SetWindowFullscreen(m_State->window, IsFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // Refreshed at once, so callers need not wait for the size event to be pumped.
    SDL_GL_GetDrawableSize(m_State->window, &m_State->width, &m_State->height);
}

bool Window::IsFullscreen() const {
    // The desktop flag includes the bit of plain SDL_WINDOW_FULLSCREEN, so a non-zero result
    // covers both kinds of full screen.
    return (SDL_GetWindowFlags(m_State->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

int Window::GetPointsWide() const {
    int wide = 0;
    // Asked from SDL on each call, unlike GetWidth, which answers from State.
    SDL_GetWindowSize(m_State->window, &wide, nullptr);
    return wide;
}

int Window::GetPointsHigh() const {
    int high = 0;
    SDL_GetWindowSize(m_State->window, nullptr, &high);
    return high;
}

void Window::SetKeepAwake(bool keepAwake) {
    // Makes it cheap to call every frame with the same value.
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

bool Window::IsHidden() const {
    return m_State->hidden;
}
bool Window::HasFocus() const {
    return m_State->focused;
}

int Window::GetWidth() const {
    return m_State->width;
}
int Window::GetHeight() const {
    return m_State->height;
}

} // namespace engine
