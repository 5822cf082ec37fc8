// PointerHandler: implemented by components that take pointer input (buttons, the joystick).
// The interface system sends a press to the handler nearest above the topmost hit element, and
// the drags and the release of that pointer to the same handler.
#pragma once

#include "host/core/math.h"

namespace host::ui {

struct PointerData {
    int pointerId = 0;
    Vec2 position;  // canvas units of the handler's root canvas
    // On release: whether the pointer is still over this handler (the topmost hit resolves to it).
    bool overSelf = false;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerData& p) = 0;
    virtual void onPointerDrag(const PointerData& /*p*/) {}
    virtual void onPointerUp(const PointerData& p) = 0;
};

}  // namespace host::ui
