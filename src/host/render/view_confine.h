// View confinement: how far a camera that looks down on a box (a room) has to move along the
// ground so the box fills its view. Along a screen axis where the box is smaller than the
// view the box is centred instead, so the camera holds still there rather than drifting
// with its target. Pure math on plain values; VirtualCamera applies it every frame.
#pragma once

#include "host/core/math.h"

namespace host::render {

struct ViewBox {
    Vec3 min, max;  // world space
};

// What the view spans: perspective (vertical field of view) or orthographic (half height),
// at the screen's current width over height.
struct ViewLens {
    bool orthographic = false;
    float fieldOfViewDeg = 60;
    float orthographicSize = 5;
    float aspect = 1;
    float topInset = 0;     // share of the view's height at the top that the interface covers
    float bottomInset = 0;  // the same at the bottom
};

// The box's outline on screen, -1..1 across the view (x right, y up). Bottom, left and right
// come from the box's floor, the top from its ceiling: what the player sees of a room from
// above and in front.
struct ScreenSpan {
    float left = 0, right = 0, bottom = 0, top = 0;
};

ScreenSpan boxOnScreen(const ViewBox& box, Vec3 position, const Quat& rotation,
                       const ViewLens& lens);

// The world-space move (y = 0) that brings a camera at position and rotation to where the box
// fills its view: zero while it already does; along an axis where the box is smaller than the
// view, the move that centres it. The box fits between the lens's top and bottom insets. Zero for a
// camera that sees no ground plane axis (one looking straight along y with no right vector).
Vec3 confineShift(const ViewBox& box, Vec3 position, const Quat& rotation, const ViewLens& lens);

}  // namespace host::render
