#pragma once

#include "engine/core/Screen.h"

#include <functional>
#include <memory>

namespace engine {

class Input;

// The page's canvas (the element `#canvas`): the browser's counterpart of Window. It holds a
// WebGL 1 context that the GLES2 renderer draws through, turns touches and the mouse on the
// canvas into the pointer (the first touch, or the left button) and keys on the page into
// keys, keeps the drawing buffer at the canvas's laid-out size times the device pixel ratio
// (capped: Screen::GetMaxPixelRatio), reads the screen's safe-area insets from the page, and tells
// when the page is hidden or shown. Only this folder sees Emscripten.
class WebCanvas {
public:
    // Makes the WebGL context current and starts listening; events feed `input` as they
    // arrive. Null, with the reason in the log, when the browser gives no WebGL.
    static std::unique_ptr<WebCanvas> Open(Input& input);
    ~WebCanvas();
    WebCanvas(const WebCanvas&) = delete;
    WebCanvas& operator=(const WebCanvas&) = delete;

    // Brings the drawing buffer to the canvas's size on the page (after a resize, a turn of
    // the phone or a zoom) times the device pixel ratio, at most `maxPixelRatio`; cheap when
    // nothing changed. Call once a frame, before drawing.
    void FitToPage(float maxPixelRatio);
    // The drawing buffer's size in pixels (the engine's Screen follows it).
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // The part of the drawing buffer free of the notch, rounded corners and home bar, in its
    // pixels from the bottom left: the page's safe-area insets as FitToPage last read them.
    PixelRect GetSafeArea() const { return m_SafeArea; }

    // Called at once when the page is hidden (true) or shown again (false): animation frames
    // stop while a page is hidden, so the loop cannot be the one to notice.
    void SetVisibilityListener(std::function<void(bool hidden)> listener);
    bool IsHidden() const { return m_Hidden; }

    // The state of the page's sound: "running", "suspended" (waiting for the first touch,
    // click or key) or "none" (no audio context).
    static const char* AudioState();

    // Keeps the phone's screen on (true) through the Wake Lock API where the browser has it;
    // the browser drops the lock while the page is hidden and it is taken again on return.
    void SetKeepAwake(bool keepAwake);

private:
    explicit WebCanvas(Input& input);
    void Listen();
    void OnVisibility(bool hidden);

    Input& m_Input;
    int m_Context = 0;
    int m_Width = 0;
    int m_Height = 0;
    PixelRect m_SafeArea;
    bool m_Hidden = false;
    bool m_KeepAwake = false;
    // The identifier of the touch that is the pointer; -1 while none is.
    long m_PointerTouch = -1;
    bool m_MouseHeld = false;
    std::function<void(bool)> m_VisibilityListener;

    friend struct WebCanvasEvents;
};

} // namespace engine
