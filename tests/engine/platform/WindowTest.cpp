// The window's own events, pushed into SDL's queue as a desktop would send them.
#include "engine/platform/Window.h"

#include "engine/core/Input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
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
