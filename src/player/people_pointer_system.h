// PeoplePointerSystem: while the monster hides, an arrow at the screen's edge points to each
// person still to scare who is out of view, so a long wait is never a blind one. The arrows
// are level data (images on a full-screen panel, a few more than a level has people).
#pragma once

#include <vector>

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/core/math.h"
#include "host/ui/image.h"

namespace Orvane {

// Where on the screen the arrow to a point stands, in viewport fractions (0..1 from the
// bottom left): the point itself when it is on screen within margin, else the edge point
// (margin in from the edge) on the line from the centre toward it. onScreen tells which;
// angle is the direction from the centre, degrees counter-clockwise from the right. A point
// behind the camera (depth below 0) is taken as mirrored through the centre.
struct EdgeMark {
    host::Vec2 at;
    float angle = 0;
    bool onScreen = false;
};
EdgeMark EdgeMarkFor(host::Vec3 viewport, host::Vec2 margin);

class PeoplePointerSystem : public GameSystem, public IUpdating {
    HOST_COMPONENT(PeoplePointerSystem)
    void OnUpdate() override;

    static void reflect(host::data::ClassBuilder<PeoplePointerSystem>& b) {
        b.field("_arrows", &PeoplePointerSystem::_arrows)
            .field("_margin", &PeoplePointerSystem::_margin);
    }

    std::vector<host::Ref<host::ui::Image>> _arrows;  // level data; each points down unturned
    host::Vec2 _margin{0.08f, 0.06f};                 // level data, viewport fractions
};

}  // namespace Orvane
