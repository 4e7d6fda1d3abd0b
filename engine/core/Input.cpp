/*
 * Buffers raw input between frames: the Feed functions only set pending flags and the latest
 * position, and BeginFrame turns them into the state the getters read. Cancel rewrites the pending
 * side alone, so its effect also shows at the next BeginFrame.
 */
#include "engine/core/Input.h"

namespace engine {

void Input::FeedPointerDown(Vec2 position) {
    m_PendingPointerPosition = position;
    m_Pointer.pendingDown = true;
}

void Input::FeedPointerMove(Vec2 position) {
    m_PendingPointerPosition = position;
}

void Input::FeedPointerUp(Vec2 position) {
    m_PendingPointerPosition = position;
    m_Pointer.pendingUp = true;
}

void Input::FeedKeyDown(Key key) {
    m_Keys[Index(key)].pendingDown = true;
}

void Input::FeedKeyUp(Key key) {
    m_Keys[Index(key)].pendingUp = true;
}

void Input::Advance(Button& button) {
    button.down = false;
    button.up = false;
    // A repeated press of a button already held is ignored, so down is not raised again.
    if (button.pendingDown && !button.held) {
        button.down = true;
        button.held = true;
    }
    if (button.pendingUp && button.held) {
        // A press and release within one frame still shows the press for this frame; the
        // release is shown now too, and the button reads as not held afterwards.
        button.up = true;
        button.held = false;
    }
    button.pendingDown = false;
    button.pendingUp = false;
}

void Input::BeginFrame() {
    for (Button& key : m_Keys) {
        Advance(key);
    }
    Advance(m_Pointer);
    // After a tap within one frame, Advance leaves held false and down true; down is included so
    // the pointer still reads as held.
    m_PointerHeld = m_Pointer.held || m_Pointer.down;
    m_PointerDown = m_Pointer.down;
    m_PointerUp = m_Pointer.up;
    m_PointerCancelled = m_PointerUp && m_PendingCancel;
    m_PendingCancel = false;
    m_PointerPosition = m_PendingPointerPosition;
}

void Input::Cancel() {
    auto letGo = [](Button& button) {
        button.pendingDown = false;
        // Only a button already shown as held gets a release; a press not yet shown vanishes.
        button.pendingUp = button.held;
    };
    for (Button& key : m_Keys) {
        letGo(key);
    }
    letGo(m_Pointer);
    m_PendingCancel = m_Pointer.held;
    m_PendingPointerPosition = m_PointerPosition;
}

} // namespace engine
