// The F3 debug overlay: frame time, the current game state, the navigation mesh and the
// colliders' bounds, added to the frame's draw list after the game has filled it.
#pragma once

#include <string>

#include "host/core/engine.h"
#include "host/render/draw_list.h"

namespace app {

class DebugOverlay {
public:
    explicit DebugOverlay(host::Engine& engine);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool visible() const { return visible_; }
    void toggle() { visible_ = !visible_; }
    // frameMs: the last frame's length in milliseconds of wall clock.
    void append(host::render::DrawList& list, float frameMs) const;

private:
    host::Engine& engine_;
    bool visible_ = false;
    std::string state_ = "-";
    int listener_ = 0;
};

// The twelve edges of a world-space box as line pairs.
void appendBoxLines(host::Vec3 min, host::Vec3 max, std::vector<host::Vec3>& lines);

}  // namespace app
