// A hand-built night-time room for the front end's demo: furniture, a visitor with a
// vision cone and an alert icon, a hiding ghost with sparkles, and a game-like interface.
// Dragging moves the joystick; Space presses the scare button.
#pragma once

#include <memory>
#include <vector>

#include "app/frontend/input_event.h"
#include "host/render/draw_list.h"

namespace app::frontend::demo {

class DemoScene {
public:
    DemoScene();
    void handle(const InputEvent& e);
    // F3 overlay: room outlines as debug lines and the last frame time.
    void setDebug(bool on) { debug_ = on; }
    void setFrameMs(float ms) { frameMs_ = ms; }
    // t: seconds since start. Rebuilds the draw list for that moment.
    const host::render::DrawList& build(float t);

private:
    struct Prop {
        std::unique_ptr<host::render::MeshData> mesh;
        host::Mat4 world;
        host::Color tint;
    };
    void addProp(host::render::MeshData mesh, host::Vec3 at, float yawDeg = 0);
    void buildInterface(float t);
    void addDebugOverlay();

    host::render::DrawList list_;
    std::vector<Prop> props_;
    host::render::MeshData visitor_, ghost_, eye_, cone_, scareDisc_;
    std::shared_ptr<host::render::Image> circle_, ring_, alert_, coin_;
    host::Vec2 stick_;  // joystick offset, canvas units
    bool dragging_ = false;
    float pressedUntil_ = -1;  // scare button flash
    float now_ = 0;
    bool debug_ = false;
    float frameMs_ = 0;
};

}  // namespace app::frontend::demo
