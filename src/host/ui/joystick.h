// Joystick: a floating on-screen stick. Its own rectangle is the touch area (an image in it
// must take pointer input); the pad (background) appears where a pointer first presses inside
// the area and hides on release; the handle follows the pointer within the pad's radius.
// Axes are -1..1 with a combined length of at most 1, zero when released, zero inside the dead
// zone; while no pointer holds it, keys and the gamepad stick drive the same axes. A joystick
// reads no input in the frame it was created in (a fresh copy must not jerk the player). The
// pad stays clear of the screen's insets (a phone's home indicator).
#pragma once

#include <cstdint>

#include "host/core/component.h"
#include "host/core/object.h"
#include "host/data/registry.h"
#include "host/ui/pointer_handler.h"
#include "host/ui/rect_transform.h"

namespace host::ui {

class Joystick : public Component, public PointerHandler {
    HOST_COMPONENT(Joystick)

    Joystick() = default;
    // A copy is released, whatever the original was doing.
    Joystick(const Joystick& o);

    Ref<RectTransform> background;  // the pad; its half width is the stick's reach
    Ref<RectTransform> handle;      // child of the pad
    // Reach as a fraction of the pad's radius.
    float handleRange = 1;
    // Deflection (0..1) below which the axes read zero.
    float deadZone = 0.1f;

    static void reflect(data::ClassBuilder<Joystick>& b);

    float horizontal() const { return axes().x; }
    float vertical() const { return axes().y; }
    // x right, y up; length at most 1.
    Vec2 axes() const;
    bool held() const { return pointerId_ >= 0; }

    // Puts this joystick back as a fresh copy of original starts: original's settings and the
    // layout of its pad and handle (the fields a press moves), released, reading no input in
    // this frame. For a joystick copied from the same template, so that a fresh one costs no
    // new objects; the pad and handle must be this joystick's own.
    void startAfresh(const Joystick& original);

    void awake() override;
    // The pad starts hidden (its reference may be set after creation).
    void start() override;
    void onDisable() override;
    void onPointerDown(const PointerData& p) override;
    void onPointerDrag(const PointerData& p) override;
    void onPointerUp(const PointerData& p) override;

private:
    void follow(Vec2 canvasPoint);
    // Where the pad's centre goes for a press at point: far enough from an edge the screen's
    // insets cover that the whole pad stays clear of them.
    Vec2 clearOfInsets(Vec2 point) const;
    void release();
    float reach() const;

    int pointerId_ = -1;
    Vec2 centre_;  // canvas units
    Vec2 stick_;   // pointer deflection, length <= 1, before the dead zone
    std::int64_t createdFrame_ = -1;
};

}  // namespace host::ui
