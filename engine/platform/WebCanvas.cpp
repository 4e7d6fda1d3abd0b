/*
 * Ties a WebGL canvas on a web page to the engine: browser events become Input feeds, and the
 * page's size, safe area and visibility become canvas state. Open creates the context, fits the
 * canvas and only then registers the callbacks, because pointer positions are scaled by the stored
 * width and height. Each callback receives the canvas as its user data and shares the press state
 * with OnVisibility, which ends a press when the page is hidden. FitToPage has to be called again
 * for later changes of layout to be noticed. The small JavaScript functions cover what is done
 * here without the html5 API: audio contexts, the wake lock and the safe-area insets.
 */
#include "engine/platform/WebCanvas.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace engine {

namespace {

// A CSS selector: the context, the size queries and the canvas's own listeners must all name the
// same element.
constexpr const char* c_Canvas = "#canvas";

// Browsers start sound suspended until the player touches, clicks or types: each of those
// resumes every audio context of OpenAL that is not running yet.
// clang-format off
EM_JS(void, ResumeAudioContexts, (), {
    if (typeof AL === "undefined" || !AL.contexts) {
        return;
    }
    for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (context && context.audioCtx && context.audioCtx.state !== "running") {
            context.audioCtx.resume();
        }
    }
});

EM_JS(int, AudioContextsRunning, (), {
    if (typeof AL === "undefined" || !AL.contexts) {
        // -1 means there is no audio context at all, 0 that at least one is not running, 1 that
        // all of them run. With one running and one suspended the answer is 0.
        return -1;
    }
    var any = -1;
    for (var id in AL.contexts) {
        var context = AL.contexts[id];
        if (context && context.audioCtx) {
            if (context.audioCtx.state !== "running") {
                return 0;
            }
            any = 1;
        }
    }
    return any;
});

EM_JS(void, RequestWakeLock, (), {
    if (!navigator.wakeLock || Module.cascadeWakeLock) {
        // A lock already held is kept. Asking for a second one would overwrite the only reference
        // through which the first can be released.
        return;
    }
    navigator.wakeLock.request("screen").then(function(lock) {
        Module.cascadeWakeLock = lock;
        // The browser drops a screen lock by itself when the page is hidden. Clearing the
        // reference then lets the request made on return get past the check above.
        lock.addEventListener("release", function() { Module.cascadeWakeLock = null; });
    }, function() {});
});

// The safe-area insets in CSS pixels (top, right, bottom, left), as the page's `#safe-area`
// element carries them in its padding (the page sets it from `env(safe-area-inset-*)`); all
// zeros on a page without it.
EM_JS(void, ReadSafeAreaInsets, (double* insets), {
    var probe = document.getElementById("safe-area");
    var style = probe ? getComputedStyle(probe) : null;
    var sides = ["paddingTop", "paddingRight", "paddingBottom", "paddingLeft"];
    for (var i = 0; i < 4; i++) {
        // A computed padding is text such as "47px", of which parseFloat keeps the 47. Text
        // without a number gives NaN, which the next line turns into 0.
        var value = style ? parseFloat(style[sides[i]]) : 0;
        // `insets` is a byte address, and HEAPF64 is indexed in doubles of 8 bytes, hence the
        // shift by 3. The caller must provide room for four doubles.
        HEAPF64[(insets >> 3) + i] = isFinite(value) && value > 0 ? value : 0;
    }
});

EM_JS(void, ReleaseWakeLock, (), {
    if (Module.cascadeWakeLock) {
        Module.cascadeWakeLock.release();
        Module.cascadeWakeLock = null;
    }
});
// clang-format on

Key ToKey(const char* code) {
    // The code names the physical key, not the character it types, so the mapping does not change
    // with the keyboard layout.
    const std::string name(code);
    if (name.size() == 4 && name.compare(0, 3, "Key") == 0 && name[3] >= 'A' && name[3] <= 'Z') {
        // Relies on Key::A to Key::Z being consecutive and in order: "KeyC" gives Key::A + 2. The
        // digits below need the same of Key::Num0 onwards.
        return static_cast<Key>(static_cast<std::size_t>(Key::A) +
                                static_cast<std::size_t>(name[3] - 'A'));
    }
    if (name.size() == 6 && name.compare(0, 5, "Digit") == 0 && name[5] >= '0' && name[5] <= '9') {
        return static_cast<Key>(static_cast<std::size_t>(Key::Num0) +
                                static_cast<std::size_t>(name[5] - '0'));
    }
    struct Named {
        const char* code;
        Key key;
    };
    static constexpr Named c_Named[] = {
        {"Space", Key::Space},
        {"Enter", Key::Enter},
        {"Escape", Key::Escape},
        {"Backspace", Key::Backspace},
        {"Tab", Key::Tab},
        {"ArrowLeft", Key::Left},
        {"ArrowRight", Key::Right},
        {"ArrowUp", Key::Up},
        {"ArrowDown", Key::Down},
        {"F1", Key::F1},
        {"Backquote", Key::Backquote},
    };
    for (const Named& named : c_Named) {
        if (name == named.code) {
            return named.key;
        }
    }
    return Key::Unknown;
}

} // namespace

// The html5 callbacks, with access to the canvas's state.
struct WebCanvasEvents {
    // CSS pixels from the canvas's top left to drawing-buffer pixels from its bottom left.
    static Vec2 ToPointer(const WebCanvas& canvas, double x, double y) {
        double cssWidth = 0.0;
        double cssHeight = 0.0;
        emscripten_get_element_css_size(c_Canvas, &cssWidth, &cssHeight);
        // The drawing buffer can be larger than the CSS box. With a buffer 780 wide over 390 CSS
        // pixels the scale is 2, so x = 100 becomes 200. A box without size falls back to 1 rather
        // than dividing by zero.
        const double sx = cssWidth > 0.0 ? canvas.m_Width / cssWidth : 1.0;
        const double sy = cssHeight > 0.0 ? canvas.m_Height / cssHeight : 1.0;
        return Vec2{static_cast<float>(x * sx), static_cast<float>(canvas.m_Height - y * sy)};
    }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
        auto& canvas = *static_cast<WebCanvas*>(data);
        if (type == EMSCRIPTEN_EVENT_TOUCHEND) {
            ResumeAudioContexts();
        }
        for (int i = 0; i < event->numTouches; ++i) {
            const EmscriptenTouchPoint& touch = event->touches[i];
            if (!touch.isChanged) {
                // The event also lists fingers that are still down but did not cause it; only the
                // changed ones matter.
                continue;
            }
            const Vec2 at = ToPointer(canvas, touch.targetX, touch.targetY);
            // The first finger down becomes the pointer, and its identifier is kept until it lifts
            // or is cancelled. Other fingers are ignored meanwhile, and one still resting on the
            // canvas does not take over afterwards: only a new touch start can.
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART && canvas.m_PointerTouch < 0) {
                canvas.m_PointerTouch = touch.identifier;
                canvas.m_Input.FeedPointerDown(at);
            } else if (touch.identifier == canvas.m_PointerTouch) {
                if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
                    canvas.m_Input.FeedPointerMove(at);
                } else if (type == EMSCRIPTEN_EVENT_TOUCHEND ||
                           type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                    canvas.m_PointerTouch = -1;
                    canvas.m_Input.FeedPointerUp(at);
                }
            }
        }
        // Handled: no scrolling, no zoom, no mouse events made up from the touch.
        return EM_TRUE;
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
        auto& canvas = *static_cast<WebCanvas*>(data);
        const Vec2 at = ToPointer(canvas, event->targetX, event->targetY);
        switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            ResumeAudioContexts();
            if (event->button == 0 && !canvas.m_MouseHeld) {
                canvas.m_MouseHeld = true;
                canvas.m_Input.FeedPointerDown(at);
            }
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            // Plain hovering moves the pointer too, but not while a finger owns it, unless the
            // mouse button is held.
            if (canvas.m_MouseHeld || canvas.m_PointerTouch < 0) {
                canvas.m_Input.FeedPointerMove(at);
            }
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            // Since this listens on the whole window, it also sees releases of presses that began
            // elsewhere on the page; m_MouseHeld filters those out.
            if (event->button == 0 && canvas.m_MouseHeld) {
                canvas.m_MouseHeld = false;
                canvas.m_Input.FeedPointerUp(at);
            }
            return EM_FALSE;
        default:
            return EM_FALSE;
        }
    }

    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
        auto& canvas = *static_cast<WebCanvas*>(data);
        const Key key = ToKey(event->code);
        if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
            ResumeAudioContexts();
        }
        if (key == Key::Unknown || event->ctrlKey || event->metaKey || event->altKey) {
            return EM_FALSE; // the browser's own shortcuts keep working
        }
        // The browser repeats keydown while a key is held. Only the first is fed, so a held key
        // counts as one press.
        if (type == EMSCRIPTEN_EVENT_KEYDOWN && !event->repeat) {
            canvas.m_Input.FeedKeyDown(key);
        } else if (type == EMSCRIPTEN_EVENT_KEYUP) {
            canvas.m_Input.FeedKeyUp(key);
        }
        // F1 would open the browser's help, Space scroll the page.
        return key == Key::F1 || key == Key::Space ? EM_TRUE : EM_FALSE;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* data) {
        static_cast<WebCanvas*>(data)->OnVisibility(event->hidden != 0);
        return EM_FALSE;
    }
};

std::unique_ptr<WebCanvas> WebCanvas::Open(Input& input) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 1;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_TRUE;
    attributes.depth = EM_TRUE;
    attributes.premultipliedAlpha = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(c_Canvas, &attributes);
    // Emscripten returns a handle above zero on success and zero or a negative error code
    // otherwise. The caller gets null and must cope without a canvas.
    if (context <= 0) {
        Log::Error("No WebGL on this page (error " + std::to_string(context) +
                   "): the game cannot draw.");
        return nullptr;
    }
    emscripten_webgl_make_context_current(context);
    std::unique_ptr<WebCanvas> canvas(new WebCanvas(input));
    canvas->m_Context = static_cast<int>(context);
    canvas->FitToPage(Screen::c_DefaultMaxPixelRatio);
    canvas->Listen();
    EmscriptenVisibilityChangeEvent visibility;
    // A page opened in a background tab starts hidden without any change event, so the initial
    // state is asked for. Otherwise OnVisibility would take the first change to visible for no
    // change.
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) {
        canvas->m_Hidden = visibility.hidden != 0;
    }
    Log::Debug("Canvas " + std::to_string(canvas->m_Width) + "x" +
               std::to_string(canvas->m_Height) + " in WebGL 1");
    return canvas;
}

WebCanvas::WebCanvas(Input& input)
    : m_Input(input) {}

WebCanvas::~WebCanvas() {
    // The callbacks hold a raw pointer to this canvas, so they go first. The call removes every
    // listener registered through Emscripten's html5 API, not just those of Listen.
    emscripten_html5_remove_all_event_listeners();
    ReleaseWakeLock();
    emscripten_webgl_destroy_context(m_Context);
}

void WebCanvas::Listen() {
    using Events = WebCanvasEvents;
    emscripten_set_touchstart_callback(c_Canvas, this, EM_FALSE, Events::OnTouch);
    emscripten_set_touchmove_callback(c_Canvas, this, EM_FALSE, Events::OnTouch);
    emscripten_set_touchend_callback(c_Canvas, this, EM_FALSE, Events::OnTouch);
    emscripten_set_touchcancel_callback(c_Canvas, this, EM_FALSE, Events::OnTouch);
    emscripten_set_mousedown_callback(c_Canvas, this, EM_FALSE, Events::OnMouse);
    emscripten_set_mousemove_callback(c_Canvas, this, EM_FALSE, Events::OnMouse);
    // On the whole page: a button let go outside the canvas still ends the press.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE,
                                    Events::OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, Events::OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, Events::OnKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, Events::OnVisibility);
}

void WebCanvas::FitToPage(float maxPixelRatio) {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(c_Canvas, &cssWidth, &cssHeight);
    // The cap limits the number of pixels to draw: a 390x844 CSS box at a device ratio of 3,
    // capped at 2, gives a 780x1688 buffer.
    const double ratio =
        std::min(emscripten_get_device_pixel_ratio(), static_cast<double>(maxPixelRatio));
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
    // Setting a canvas's size clears it, even to the same values, so it is done only on a real
    // change.
    if (width != m_Width || height != m_Height) {
        m_Width = width;
        m_Height = height;
        emscripten_set_canvas_element_size(c_Canvas, width, height);
    }
    // Read every frame: a turn, the browser's bars or a zoom can change them without any
    // resize of the canvas.
    double insets[4] = {};
    ReadSafeAreaInsets(insets);
    const double sx = cssWidth > 0.0 ? width / cssWidth : ratio;
    const double sy = cssHeight > 0.0 ? height / cssHeight : ratio;
    const double top = insets[0] * sy;
    const double right = insets[1] * sx;
    const double bottom = insets[2] * sy;
    const double left = insets[3] * sx;
    // The rectangle starts at the bottom left, so the bottom inset is its y. In a buffer 1688 high
    // at scale 2, insets of 47 above and 34 below give y = 68 and a height of 1688 - 94 - 68 =
    // 1526. The clamps keep the size from going negative when the insets exceed the canvas.
    m_SafeArea = PixelRect{static_cast<float>(std::min<double>(left, width)),
                           static_cast<float>(std::min<double>(bottom, height)),
                           static_cast<float>(std::max(0.0, width - left - right)),
                           static_cast<float>(std::max(0.0, height - top - bottom))};
}

void WebCanvas::SetVisibilityListener(std::function<void(bool hidden)> listener) {
    m_VisibilityListener = std::move(listener);
}

void WebCanvas::OnVisibility(bool hidden) {
    if (hidden == m_Hidden) {
        return;
    }
    m_Hidden = hidden;
    // A touch or a press in progress when the page went away never sees its release.
    if (hidden && (m_PointerTouch >= 0 || m_MouseHeld)) {
        m_PointerTouch = -1;
        m_MouseHeld = false;
        // There is no event to take a position from, so the press ends where the pointer last was.
        // With both marks cleared first, a late release from the browser is not fed a second time.
        m_Input.FeedPointerUp(m_Input.GetPointerPosition());
    }
    if (!hidden && m_KeepAwake) {
        RequestWakeLock();
    }
    // Called last, so the listener finds the new state stored and any press already ended.
    if (m_VisibilityListener) {
        m_VisibilityListener(hidden);
    }
}

const char* WebCanvas::AudioState() {
    switch (AudioContextsRunning()) {
    case 1:
        return "running";
    case 0:
        return "suspended";
    default:
        return "none";
    }
}

void WebCanvas::SetKeepAwake(bool keepAwake) {
    if (keepAwake == m_KeepAwake) {
        return;
    }
    // The wish is remembered apart from the lock itself, which the browser may refuse or take
    // back; OnVisibility uses it to ask again when the page returns.
    m_KeepAwake = keepAwake;
    if (keepAwake) {
        RequestWakeLock();
    } else {
        ReleaseWakeLock();
    }
}

} // namespace engine
