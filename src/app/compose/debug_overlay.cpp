/*
 * Keeps the latest game state from the trace and, while visible, adds debug lines and a text panel
 * to a frame's draw list. The constructor subscribes to state events even while the overlay is
 * hidden, so the state is already right when it is switched on. append only reads the engine and
 * what the listener stored.
 */
#include "app/compose/debug_overlay.h"

#include <fmt/format.h>

#include "host/nav/navigation_world.h"
#include "host/physics/collider.h"
#include "host/physics/physics_world.h"

namespace app {

DebugOverlay::DebugOverlay(host::Engine& engine) : engine_(engine) {
    // State changes only: the events of play build no fields for the overlay.
    listener_ =
        engine_.trace().listen(host::Trace::only("state"), [this](const host::TraceEvent& e) {
            const nlohmann::json& f = e.fields();
            // A state event without a "to" field leaves the last known state on screen.
            if (!f.contains("to")) return;
            state_ = f["to"].is_string() ? f["to"].get<std::string>() : f["to"].dump();
        });
}

// The listener captures this, so it must be removed before the object goes; the engine has to
// outlive the overlay.
DebugOverlay::~DebugOverlay() {
    engine_.trace().unlisten(listener_);
}

void appendBoxLines(host::Vec3 a, host::Vec3 b, std::vector<host::Vec3>& lines) {
    host::Vec3 c[8];
    // Bits 0, 1 and 2 of i pick x, y and z from b when set: i = 5 gives (b.x, a.y, b.z).
    for (int i = 0; i < 8; ++i) c[i] = {i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z};
    // Corners differing in exactly one bit share an edge.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) {
                // Taking only clear bits visits each edge once, from its lower corner: 8 corners
                // times 3 bits, halved, is 12 edges or 24 points.
                lines.push_back(c[i]);
                lines.push_back(c[i | bit]);
            }
}

void DebugOverlay::append(host::render::DrawList& list, float frameMs) const {
    if (!visible_) return;
    if (auto* nav = engine_.services().find<host::nav::NavigationWorld>())
        nav->appendDebugLines(list.debugLines);
    if (auto* physics = engine_.services().find<host::physics::PhysicsWorld>())
        for (host::physics::Collider* c : physics->colliders()) {
            auto shape = c->worldShape();
            appendBoxLines(shape.aabbMin, shape.aabbMax, list.debugLines);
        }
    host::render::UiItem panel;
    panel.min = {20, list.canvasSize.y - 200};
    panel.max = {620, list.canvasSize.y - 20};
    panel.color = {0, 0, 0, 0.6f};
    panel.cornerRadius = 16;
    list.ui.push_back(panel);
    auto line = [&](int row, std::string text) {
        host::render::UiItem t;
        t.kind = host::render::UiItem::Kind::Text;
        // Row 0 spans 92 to 40 below the canvas height and row 2 spans 196 to 144, so three rows
        // fit the panel's 200 to 20.
        t.min = {40, list.canvasSize.y - 40 - 52.0f * float(row + 1)};
        t.max = {600, list.canvasSize.y - 40 - 52.0f * float(row)};
        t.text = std::move(text);
        t.fontSize = 40;
        t.align = host::render::TextAlign::Left;
        list.ui.push_back(std::move(t));
    };
    line(0, fmt::format("frame {:.2f} ms ({:.0f} fps)", frameMs,
                        frameMs > 0 ? 1000.0f / frameMs : 0.0f));
    line(1, "state " + state_);
    line(2, fmt::format("level clock {:.1f} s", engine_.time().levelTime));
}

}  // namespace app
