/*
 * Turns one pointer's position into a stick deflection and moves the pad and handle to match. A
 * press fixes the centre, drags of the same pointer update stick_ through follow, and release
 * clears it all. Readers go through axes, which falls back to the input service while no pointer
 * holds the stick.
 */
#include "host/ui/joystick.h"

#include <algorithm>

#include "host/core/engine.h"
#include "host/input/input.h"
#include "host/ui/canvas.h"

namespace host::ui {

Joystick::Joystick(const Joystick& o)
    : Component(o),
      background(o.background),
      handle(o.handle),
      handleRange(o.handleRange),
      deadZone(o.deadZone) {}

void Joystick::reflect(data::ClassBuilder<Joystick>& b) {
    b.field("background", &Joystick::background)
        .field("handle", &Joystick::handle)
        .field("handleRange", &Joystick::handleRange)
        .field("deadZone", &Joystick::deadZone);
}

void Joystick::awake() {
    createdFrame_ = engine().time().frameCount;
    release();
}

void Joystick::startAfresh(const Joystick& original) {
    handleRange = original.handleRange;
    deadZone = original.deadZone;
    const auto layOut = [](RectTransform* to, const RectTransform* from) {
        if (!to || !from) return;
        to->anchorMin = from->anchorMin;
        to->anchorMax = from->anchorMax;
        to->anchoredPosition = from->anchoredPosition;
    };
    layOut(background.get(), original.background.get());
    layOut(handle.get(), original.handle.get());
    createdFrame_ = engine().time().frameCount;
    // Runs after the layout is copied, because the original may be held: its handle offset is
    // zeroed again here.
    release();
}

void Joystick::start() {
    release();
}

void Joystick::onDisable() {
    release();
}

Vec2 Joystick::axes() const {
    if (!isActiveAndEnabled() || engine().time().frameCount == createdFrame_) return {};
    Vec2 v = stick_;
    if (!held()) {
        const input::Input* in = engine().services().find<input::Input>();
        if (!in) return {};
        v = in->moveAxes();
    }
    // A cut-off without rescaling, for keys and gamepad too: with a dead zone of 0.1, a length of
    // 0.09 reads zero and 0.12 stays 0.12.
    if (v.magnitude() < deadZone) return {};
    return v;
}

float Joystick::reach() const {
    float r = background ? background->worldRect().width() * 0.5f : 0;
    // A pad 200 units wide with handleRange 0.5 gives a reach of 50; with no pad or zero width, a
    // radius of 100 stands in.
    return r > 0 ? r * handleRange : 100 * handleRange;
}

void Joystick::onPointerDown(const PointerData& p) {
    if (held()) return;
    pointerId_ = p.pointerId;
    centre_ = clearOfInsets(p.position);
    if (RectTransform* bg = background.get()) {
        // Anchor the pad at this area's pivot so its anchored position is a local point.
        RectTransform& self = *getComponent<RectTransform>();
        bg->anchorMin = bg->anchorMax = self.pivot;
        bg->anchoredPosition = self.canvasToLocal(centre_);
        bg->gameObject().setActive(true);
    }
    // Uses the raw press point, so a centre moved off an inset deflects the stick at once: centre
    // 140, press at 90 and reach 100 give x = -0.5.
    follow(p.position);
}

Vec2 Joystick::clearOfInsets(Vec2 point) const {
    const ScreenInsets& in = engine().safeInsets();
    const RectTransform* self = getComponent<RectTransform>();
    const Canvas* canvas = self ? self->rootCanvas() : nullptr;
    if (!in.any() || !canvas) return point;
    // Only the edges the screen keeps: elsewhere the pad may reach the edge as before.
    const Rect safe = canvas->safeRect();
    const float r = background ? background->worldRect().width() * 0.5f : 0;
    // A safe area narrower or lower than the pad cannot hold it, and the clamps below would
    // contradict each other.
    if (safe.width() < 2 * r || safe.height() < 2 * r) return point;
    if (in.left > 0) point.x = std::max(point.x, safe.min.x + r);
    if (in.right > 0) point.x = std::min(point.x, safe.max.x - r);
    if (in.bottom > 0) point.y = std::max(point.y, safe.min.y + r);
    if (in.top > 0) point.y = std::min(point.y, safe.max.y - r);
    return point;
}

void Joystick::onPointerDrag(const PointerData& p) {
    if (p.pointerId == pointerId_) follow(p.position);
}

void Joystick::onPointerUp(const PointerData& p) {
    if (p.pointerId == pointerId_) release();
}

void Joystick::follow(Vec2 point) {
    float r = reach();
    Vec2 v = (point - centre_) / r;
    // Beyond the reach only the direction counts: an offset of (60, 80) with reach 50 gives (1.2,
    // 1.6), shortened to (0.6, 0.8).
    if (v.magnitude() > 1) v = v.normalized();
    stick_ = v;
    if (RectTransform* h = handle.get()) {
        h->anchorMin = h->anchorMax = {0.5f, 0.5f};
        // The pad's scale also applies to its child, so it is divided out: at scale 2 a 100 unit
        // offset is stored as 50.
        Vec2 scale = background ? background->frame().scale : Vec2{1, 1};
        h->anchoredPosition = {scale.x != 0 ? v.x * r / scale.x : 0,
                               scale.y != 0 ? v.y * r / scale.y : 0};
    }
}

void Joystick::release() {
    pointerId_ = -1;
    stick_ = {};
    if (RectTransform* h = handle.get()) h->anchoredPosition = {};
    // A pad that is the joystick's own rectangle stays active, since hiding it would switch off
    // the touch area itself.
    if (RectTransform* bg = background.get(); bg && bg != getComponent<RectTransform>())
        bg->gameObject().setActive(false);
}

}  // namespace host::ui
