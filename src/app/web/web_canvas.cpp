/*
 * Turns the page's canvas and browser events into a window for the game. The browser's callbacks
 * only queue events; takeEvents, called by the game, checks the canvas size, converts pointer
 * positions and hands the queue over in order. init makes the WebGL context and sizes the canvas
 * before it registers the callbacks. Those callbacks hold a pointer to this object, so it must
 * stay alive until shutdown removes them.
 */
#include "app/web/web_canvas.h"

#include <emscripten/html5.h>

#include <cmath>

#include "app/frontend/canvas_mapping.h"
#include "app/frontend/key_names.h"
#include "app/web/page_screen.h"

namespace app::web {

namespace fe = frontend;

namespace {

constexpr int kTouchIdBase = 100;  // as the desktop window numbers fingers

// The canvas field holds CSS pixels for now; takeEvents turns them into canvas units.
fe::InputEvent pointerEvent(fe::InputEventType type, int id, int button, double x, double y) {
    fe::InputEvent e;
    e.type = type;
    e.pointerId = id;
    e.button = button;
    e.canvas = {float(x), float(y)};
    return e;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* event, void* user) {
    auto* canvas = static_cast<WebCanvas*>(user);
    // A cancelled touch falls into the last case and counts as a release, so a finger the browser
    // takes away doesn't stay pressed.
    const fe::InputEventType kind =
        type == EMSCRIPTEN_EVENT_TOUCHSTART  ? fe::InputEventType::PointerDown
        : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? fe::InputEventType::PointerMove
                                             : fe::InputEventType::PointerUp;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& t = event->touches[i];
        // The list also holds fingers that did not cause this event. Without the test, a second
        // finger touching down would send another PointerDown for the first.
        if (!t.isChanged) continue;
        // The remainder keeps the number small whatever the browser counts up to: identifier
        // 1234567 gives 567 and so pointer 667. Pointer 0 stays the mouse's.
        canvas->queue(pointerEvent(kind, kTouchIdBase + int(t.identifier % 1000), 1,
                                   double(t.targetX), double(t.targetY)));
    }
    return EM_TRUE;  // no scrolling, zooming or the mouse events a browser makes of a touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* event, void* user) {
    auto* canvas = static_cast<WebCanvas*>(user);
    const fe::InputEventType kind =
        type == EMSCRIPTEN_EVENT_MOUSEDOWN ? fe::InputEventType::PointerDown
        : type == EMSCRIPTEN_EVENT_MOUSEUP ? fe::InputEventType::PointerUp
                                           : fe::InputEventType::PointerMove;
    // The page numbers buttons from 0 (left, middle, right); the desktop from 1.
    const int button = kind == fe::InputEventType::PointerMove ? 0 : int(event->button) + 1;
    canvas->queue(pointerEvent(kind, 0, button, double(event->targetX), double(event->targetY)));
    return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void* user) {
    std::string name = fe::domKeyName(event->key, event->code);
    // A key without a name is not queued, and the browser keeps its own action for it.
    if (name.empty()) return EM_FALSE;
    fe::InputEvent e;
    e.type =
        type == EMSCRIPTEN_EVENT_KEYDOWN ? fe::InputEventType::KeyDown : fe::InputEventType::KeyUp;
    e.name = std::move(name);
    e.repeat = event->repeat;
    // The page's own keys (reload, developer tools) stay the browser's.
    const bool browsers = event->ctrlKey || event->metaKey || e.name == "F5" || e.name == "F12";
    static_cast<WebCanvas*>(user)->queue(std::move(e));
    // True stops the browser's default action. The event is queued either way, so the game also
    // sees F5 or a key held with Ctrl.
    return !browsers;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
    fe::InputEvent e;
    e.type = event->hidden ? fe::InputEventType::Minimized : fe::InputEventType::Restored;
    static_cast<WebCanvas*>(user)->queue(std::move(e));
    return EM_FALSE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* user) {
    static_cast<WebCanvas*>(user)->sizeChanged();
    return EM_FALSE;
}

}  // namespace

bool WebCanvas::init(const std::string& selector, std::string& error) {
    selector_ = selector;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_FALSE;
    attrs.antialias = EM_TRUE;
    attrs.premultipliedAlpha = EM_FALSE;
    // Kept after the frame so a picture of the page shows the last frame drawn.
    attrs.preserveDrawingBuffer = EM_TRUE;
    context_ = long(emscripten_webgl_create_context(selector_.c_str(), &attrs));
    // Handles are positive and errors are zero or negative; shutdown uses the same test to tell
    // whether there is anything to release.
    if (context_ <= 0) {
        error = "this browser cannot give the page a WebGL2 context";
        return false;
    }
    emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
    // Done here so that the drawable size and insets are known as soon as init returns. The first
    // takeEvents then reports Resized only if something has changed since.
    fitToPage();

    const char* target = selector_.c_str();
    emscripten_set_touchstart_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(target, this, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(target, this, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(target, this, EM_TRUE, onMouse);
    // Released anywhere on the page: a drag that leaves the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, EM_TRUE, onMouse);
    // Keys are listened for on the window, so they arrive without the canvas having the focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, onVisibility);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_FALSE, onResize);
    return true;
}

bool WebCanvas::fitToPage() {
    emscripten_get_element_css_size(selector_.c_str(), &cssWidth_, &cssHeight_);
    const double ratio = pagePixelRatio();
    // A canvas 390 CSS pixels wide at ratio 3 is drawn 1170 wide. The floor of 1 keeps the drawing
    // size valid when the page gives the canvas no area.
    const int w = std::max(1, int(std::lround(cssWidth_ * ratio)));
    const int h = std::max(1, int(std::lround(cssHeight_ * ratio)));
    // The insets are scaled by the width as rounded, not by the ratio, to agree with the real
    // drawing size: 333 CSS pixels at 1.5 round to 500, a scale of about 1.5015. A zero width
    // would divide by zero, so the plain ratio stands in.
    const host::ScreenInsets insets = pageSafeInsets(cssWidth_ > 0 ? w / cssWidth_ : ratio);
    const bool insetsChanged = insets.left != insets_.left || insets.top != insets_.top ||
                               insets.right != insets_.right || insets.bottom != insets_.bottom;
    insets_ = insets;
    // Setting a canvas's size clears it, even to the same size, so it is left alone when only the
    // insets moved. That case still returns true so the caller hears of the new insets.
    if (w == drawableWidth_ && h == drawableHeight_) return insetsChanged;
    emscripten_set_canvas_element_size(selector_.c_str(), w, h);
    drawableWidth_ = w;
    drawableHeight_ = h;
    return true;
}

void WebCanvas::takeEvents(host::Vec2 canvasSize, std::vector<fe::InputEvent>& out) {
    // The pixel ratio changes without a resize event (zoom, another screen): look each frame.
    sizeChanged_ = false;
    // The event carries the size in CSS pixels, while drawableWidth and drawableHeight give the
    // drawn one. It goes to the front of the queue so that the game learns the new size before it
    // handles pointer events mapped with it.
    if (fitToPage()) {
        fe::InputEvent e;
        e.type = fe::InputEventType::Resized;
        e.width = int(std::lround(cssWidth_));
        e.height = int(std::lround(cssHeight_));
        pending_.insert(pending_.begin(), std::move(e));
    }
    // Fitted to the CSS size, not the drawable one, because the queued positions are CSS pixels.
    // Mapping here rather than in the callbacks means the whole batch uses the layout just
    // measured.
    const auto map = fe::CanvasMapping::fit(canvasSize, {float(cssWidth_), float(cssHeight_)});
    for (fe::InputEvent& e : pending_) {
        if (e.type == fe::InputEventType::PointerDown ||
            e.type == fe::InputEventType::PointerMove || e.type == fe::InputEventType::PointerUp)
            e.canvas = map.windowToCanvas(e.canvas);
        // Events are added to whatever out already holds; it is not cleared here.
        out.push_back(std::move(e));
    }
    pending_.clear();
}

void WebCanvas::shutdown() {
    // Covers an init that failed or never ran, and the destructor's call after an explicit
    // shutdown.
    if (context_ <= 0) return;
    // Removed before the context goes, so no callback reaches this object afterwards. The call
    // takes off every handler set through emscripten's HTML5 interface, including those that other
    // code such as PhoneLifecycle registered.
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
    context_ = 0;
}

}  // namespace app::web
