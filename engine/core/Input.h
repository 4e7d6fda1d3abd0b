#pragma once

#include "engine/core/Math.h"

#include <array>
#include <cstddef>

namespace engine {

// Keys the game and its debug aids read.
enum class Key : std::size_t {
    Unknown,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Space,
    Enter,
    Escape,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    Backquote,
    Count
};

// This frame's pointer and keys. The pointer is the first touch or the left mouse button, in
// screen pixels with the origin at the bottom left.
//
// Sources (the platform's events, a test, the autoplay player) call the Feed* functions at
// any time; the engine calls BeginFrame once per frame, so "went down" and "went up" hold for
// exactly one frame each, even when a press and its release arrive within the same frame.
class Input {
public:
    bool GetPointer() const { return m_PointerHeld; }
    bool GetPointerDown() const { return m_PointerDown; }
    bool GetPointerUp() const { return m_PointerUp; }
    // This frame's release was a cancel (see Cancel), not the player lifting the pointer: what
    // a release completes (a button's click) does not happen.
    bool GetPointerCancelled() const { return m_PointerCancelled; }
    Vec2 GetPointerPosition() const { return m_PointerPosition; }

    // Like the pointer, a key tapped within one frame reads as held for that frame.
    bool GetKey(Key key) const { return m_Keys[Index(key)].held || m_Keys[Index(key)].down; }
    bool GetKeyDown(Key key) const { return m_Keys[Index(key)].down; }
    bool GetKeyUp(Key key) const { return m_Keys[Index(key)].up; }

    void FeedPointerDown(Vec2 position);
    void FeedPointerMove(Vec2 position);
    void FeedPointerUp(Vec2 position);
    void FeedKeyDown(Key key);
    void FeedKeyUp(Key key);

    // Turns the events fed since the previous frame into this frame's state.
    void BeginFrame();
    // Drops every event fed since the previous frame and lets go of what is held: at the next
    // frame each held key reads as released, and a held pointer as released and cancelled, where
    // it was. For input the player did not mean for the game, such as what arrives while the game
    // is paused (a release then may never be seen).
    void Cancel();

private:
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
        bool pendingDown = false;
        bool pendingUp = false;
    };
    static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
    static void Advance(Button& button);

    std::array<Button, static_cast<std::size_t>(Key::Count)> m_Keys{};
    Button m_Pointer;
    bool m_PointerHeld = false;
    bool m_PointerDown = false;
    bool m_PointerUp = false;
    bool m_PointerCancelled = false;
    bool m_PendingCancel = false;
    Vec2 m_PointerPosition;
    Vec2 m_PendingPointerPosition;
};

} // namespace engine
