// The window's own events, pushed into SDL's queue as a desktop would send them.
#include "engine/platform/Window.h"

#include "engine/core/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace {

// Pushes window events with `SDL_WINDOWEVENT_*` codes, in order, and pumps them.
void Send(engine::Window& window, engine::Input& input, const std::vector<SDL_WindowEventID>& ids) {
    // The whole list is queued before the single pump, so a case with two events has both handled
    // in one `PumpEvents` call, in the order given.
    for (const SDL_WindowEventID id : ids) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        SDL_PushEvent(&event);
    }
    window.PumpEvents(input);
}

// One frame of a key or the pointer as "held/down/up" flags, e.g. "HD-".
std::string Flags(bool held, bool down, bool up) {
    return std::string(held ? "H" : "-") + (down ? "D" : "-") + (up ? "U" : "-");
}

// What reaches SDL's queue before a frame: a key going down, again as the key repeats, or up;
// or the game's own Input::Cancel, as a pause does.
struct KeyEvent {
    enum Kind { Down, Repeat, Up, Cancel } kind;
    SDL_Keycode code = SDLK_UNKNOWN;
};

void Push(const KeyEvent& key) {
    SDL_Event event{};
    event.type = key.kind == KeyEvent::Up ? SDL_KEYUP : SDL_KEYDOWN;
    event.key.state = key.kind == KeyEvent::Up ? SDL_RELEASED : SDL_PRESSED;
    event.key.repeat = key.kind == KeyEvent::Repeat ? 1 : 0;
    event.key.keysym.sym = key.code;
    SDL_PushEvent(&event);
}

void PushButton(Uint32 type, Uint8 button, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void PushMotion(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

} // namespace

TEST(Window, MinimisingOrLosingTheFocusIsReportedUntilUndone) {
    const std::unique_ptr<engine::Window> window = engine::Window::OpenOffscreen({});
    if (!window) {
        GTEST_SKIP() << "no offscreen GL context on this machine";
    }
    // Shown and focused from the start, and after the events of its opening.
    EXPECT_FALSE(window->IsHidden());
    EXPECT_TRUE(window->HasFocus());
    engine::Input input;
    // Empties the queue of whatever opening the window left there, so the first case below sees
    // just its own event.
    window->PumpEvents(input);
    EXPECT_FALSE(window->IsHidden());
    EXPECT_TRUE(window->HasFocus());

    // The rows run on one window and build on each other, so their order matters. After
    // "minimised, then focus lost" the window is hidden and unfocused; the next row's focus event
    // brings back the focus but leaves it hidden, and the maximise after that ends the hiding. A
    // new row must expect the state left by the row before it.
    const struct {
        const char* name;
        std::vector<SDL_WindowEventID> events;
        bool hidden;
        bool focused;
    } cases[] = {
        {"minimised", {SDL_WINDOWEVENT_MINIMIZED}, true, true},
        {"restored", {SDL_WINDOWEVENT_RESTORED}, false, true},
        {"focus lost", {SDL_WINDOWEVENT_FOCUS_LOST}, false, false},
        {"focus gained", {SDL_WINDOWEVENT_FOCUS_GAINED}, false, true},
        {"minimised, then focus lost",
         {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_LOST},
         true,
         false},
        {"focus back, still minimised", {SDL_WINDOWEVENT_FOCUS_GAINED}, true, true},
        {"maximised from the task bar", {SDL_WINDOWEVENT_MAXIMIZED}, false, true},
        {"hidden", {SDL_WINDOWEVENT_HIDDEN}, true, true},
        {"shown", {SDL_WINDOWEVENT_SHOWN}, false, true},
        {"resized", {SDL_WINDOWEVENT_SIZE_CHANGED}, false, true},
    };
    for (const auto& c : cases) {
        // The expectations below don't stop the loop, so the row's name is what tells failures
        // apart.
        SCOPED_TRACE(c.name);
        Send(*window, input, c.events);
        EXPECT_EQ(window->IsHidden(), c.hidden);
        EXPECT_EQ(window->HasFocus(), c.focused);
    }
}

// Keys as SDL sends them, through the window's own translation, read the way the game reads
// them: a repeat is never a new press (not even once a pause let go of the key), an up is a
// release, and each SDL key lands on its own key only.
TEST(Window, KeyEventsReachTheirOwnKeyOnce) {
    const std::unique_ptr<engine::Window> window = engine::Window::OpenOffscreen({});
    if (!window) {
        GTEST_SKIP() << "no offscreen GL context on this machine";
    }
    using K = KeyEvent;
    const struct {
        const char* name;
        engine::Key key;
        std::vector<std::vector<KeyEvent>> frames;
        std::vector<std::string> states;
    } cases[] = {
        {"a letter", engine::Key::A, {{{K::Down, SDLK_a}}}, {"HD-"}},
        {"the last letter", engine::Key::Z, {{{K::Down, SDLK_z}}}, {"HD-"}},
        {"the digit 0", engine::Key::Num0, {{{K::Down, SDLK_0}}}, {"HD-"}},
        {"the digit 7", engine::Key::Num7, {{{K::Down, SDLK_7}}}, {"HD-"}},
        {"the digit 9", engine::Key::Num9, {{{K::Down, SDLK_9}}}, {"HD-"}},
        {"space", engine::Key::Space, {{{K::Down, SDLK_SPACE}}}, {"HD-"}},
        {"escape", engine::Key::Escape, {{{K::Down, SDLK_ESCAPE}}}, {"HD-"}},
        {"held, then released",
         engine::Key::D,
         {{{K::Down, SDLK_d}}, {}, {{K::Up, SDLK_d}}, {}},
         {"HD-", "H--", "--U", "---"}},
        {"held while SDL repeats it",
         engine::Key::Num3,
         {{{K::Down, SDLK_3}}, {{K::Repeat, SDLK_3}, {K::Repeat, SDLK_3}}, {{K::Up, SDLK_3}}},
         {"HD-", "H--", "--U"}},
        {"repeats after a pause let go of it",
         engine::Key::Space,
         {{{K::Down, SDLK_SPACE}}, {{K::Cancel}}, {{K::Repeat, SDLK_SPACE}}, {{K::Up, SDLK_SPACE}}},
         {"HD-", "--U", "---", "---"}},
        {"a repeat alone", engine::Key::Enter, {{{K::Repeat, SDLK_RETURN}}}, {"---"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Input input;
        std::vector<std::string> states;
        std::vector<std::size_t> othersDown;
        for (const std::vector<KeyEvent>& frame : c.frames) {
            for (const KeyEvent& event : frame) {
                if (event.kind == K::Cancel) {
                    input.Cancel();
                } else {
                    Push(event);
                }
            }
            window->PumpEvents(input);
            input.BeginFrame();
            states.push_back(
                Flags(input.GetKey(c.key), input.GetKeyDown(c.key), input.GetKeyUp(c.key)));
            std::size_t others = 0;
            for (std::size_t k = 0; k < static_cast<std::size_t>(engine::Key::Count); ++k) {
                const auto key = static_cast<engine::Key>(k);
                others += key != c.key && input.GetKey(key) ? 1 : 0;
            }
            othersDown.push_back(others);
        }
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(othersDown, std::vector<std::size_t>(c.frames.size(), 0)) << "no other key";
    }
}

// The pointer is the left button only, in drawable pixels with y up: a window of 540 x 960
// points drawn on 540 x 960 pixels.
TEST(Window, OnlyTheLeftButtonMovesThePointerWithYUp) {
    const std::unique_ptr<engine::Window> window = engine::Window::OpenOffscreen({});
    if (!window) {
        GTEST_SKIP() << "no offscreen GL context on this machine";
    }
    ASSERT_EQ(window->GetHeight(), 960);
    engine::Input input;
    const auto frame = [&] {
        window->PumpEvents(input);
        input.BeginFrame();
        return Flags(input.GetPointer(), input.GetPointerDown(), input.GetPointerUp());
    };
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 20);
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 10, 20);
    EXPECT_EQ(frame(), "---") << "right and middle buttons are no press";

    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 160);
    EXPECT_EQ(frame(), "HD-");
    EXPECT_EQ(input.GetPointerPosition(), (engine::Vec2{100.0f, 800.0f}));

    PushMotion(120, 60);
    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 0);
    EXPECT_EQ(frame(), "H--") << "a right button's release is no release";
    EXPECT_EQ(input.GetPointerPosition(), (engine::Vec2{120.0f, 900.0f}));

    PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 130, 0);
    EXPECT_EQ(frame(), "--U");
    EXPECT_EQ(input.GetPointerPosition(), (engine::Vec2{130.0f, 960.0f}));
}

// On a high-density display SDL counts points, the screen pixels: the points are scaled to the
// drawable's pixels on each axis. Here the window is made half as many points as its pixels.
TEST(Window, PointsAreScaledToThePixelsOfTheDrawable) {
    const std::unique_ptr<engine::Window> window = engine::Window::OpenOffscreen({});
    if (!window) {
        GTEST_SKIP() << "no offscreen GL context on this machine";
    }
    SDL_Window* sdlWindow = SDL_GL_GetCurrentWindow();
    ASSERT_NE(sdlWindow, nullptr);
    SDL_SetWindowSize(sdlWindow, 270, 320);
    // The drawable keeps its pixels: the resize is never seen, as on a display of density 2
    // across and 3 up.
    SDL_FlushEvent(SDL_WINDOWEVENT);
    ASSERT_EQ(window->GetPointsWide(), 270);
    ASSERT_EQ(window->GetPointsHigh(), 320);
    ASSERT_EQ(window->GetWidth(), 540);
    ASSERT_EQ(window->GetHeight(), 960);

    engine::Input input;
    PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 20);
    window->PumpEvents(input);
    input.BeginFrame();
    EXPECT_EQ(input.GetPointerPosition(), (engine::Vec2{200.0f, 900.0f}));
    PushMotion(270, 320);
    window->PumpEvents(input);
    input.BeginFrame();
    EXPECT_EQ(input.GetPointerPosition(), (engine::Vec2{540.0f, 0.0f}));
}

// The game asks for the display to stay on during play and lets it sleep elsewhere; SDL itself
// keeps it on from the start, so the first "may sleep" must reach it too.
TEST(Window, KeepAwakeTurnsTheScreenSaverOffAndBackOn) {
    const std::unique_ptr<engine::Window> window = engine::Window::OpenOffscreen({});
    if (!window) {
        GTEST_SKIP() << "no offscreen GL context on this machine";
    }
    const struct {
        bool keepAwake;
        bool saverEnabled;
    } steps[] = {{false, true}, {false, true}, {true, false}, {true, false}, {false, true}};
    for (const auto& step : steps) {
        window->SetKeepAwake(step.keepAwake);
        EXPECT_EQ(SDL_IsScreenSaverEnabled() == SDL_TRUE, step.saverEnabled) << step.keepAwake;
    }
}

TEST(Window, StaysOpenUntilAQuitEvent) {
    const std::unique_ptr<engine::Window> window = engine::Window::OpenOffscreen({});
    if (!window) {
        GTEST_SKIP() << "no offscreen GL context on this machine";
    }
    engine::Input input;
    PushMotion(1, 1);
    EXPECT_TRUE(window->PumpEvents(input));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PushMotion(2, 2);
    EXPECT_FALSE(window->PumpEvents(input)) << "whatever follows it in the same pump";
}
