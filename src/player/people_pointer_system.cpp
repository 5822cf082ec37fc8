/*
 * While the monster hides, points screen-edge arrows at the unscared people who are out of view.
 * OnUpdate projects each person to viewport fractions, EdgeMarkFor turns that into a border point
 * and an angle, and arrows are handed out from the front of the list. Those not handed out this
 * frame are switched off at the end.
 */
#include "player/people_pointer_system.h"

#include <algorithm>
#include <cmath>

#include "framework/game_data.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/render/camera.h"
#include "host/ui/rect_transform.h"
#include "mobs/peaceful_mob_component.h"
#include "player/hideable_component.h"
#include "player/player_component.h"

namespace Orvane {

namespace {
constexpr float kRad2Deg = 57.29578f;
constexpr float kHeadHeight = 1.2f;  // metres: the arrow aims at the person, not their feet
}  // namespace

EdgeMark EdgeMarkFor(host::Vec3 viewport, host::Vec2 margin) {
    host::Vec2 d{viewport.x - 0.5f, viewport.y - 0.5f};
    // A point behind the camera projects mirrored through the centre, so both signs are turned
    // back to give the true side.
    if (viewport.z < 0) d = {-d.x, -d.y};
    EdgeMark mark;
    mark.angle = std::atan2(d.y, d.x) * kRad2Deg;
    const float reachX = 0.5f - margin.x, reachY = 0.5f - margin.y;
    mark.onScreen = viewport.z >= 0 && std::fabs(d.x) <= reachX && std::fabs(d.y) <= reachY;
    if (mark.onScreen) {
        mark.at = {viewport.x, viewport.y};
        return mark;
    }
    // A nearly zero offset gets a huge factor, which avoids a division by zero and lets the other
    // axis decide.
    const float tx = std::fabs(d.x) > 1e-6f ? reachX / std::fabs(d.x) : 1e9f;
    const float ty = std::fabs(d.y) > 1e-6f ? reachY / std::fabs(d.y) : 1e9f;
    // The nearer border wins. With margins of 0.1, a viewport point (1.5, 0.75) has d = (1, 0.25),
    // tx = 0.4 and ty = 1.6, so the mark lands at (0.9, 0.6). For someone behind the camera the
    // factor can exceed 1 and push the mark outward.
    const float t = std::min(tx, ty);
    mark.at = {0.5f + d.x * t, 0.5f + d.y * t};
    return mark;
}

void PeoplePointerSystem::OnUpdate() {
    std::size_t used = 0;
    PlayerComponent* monster = game->Player.get();
    const bool hiding =
        monster && monster->HideableComponent && monster->HideableComponent->IsHiding;
    // Stays null when not hiding, so the loop is skipped, used remains 0 and every arrow is
    // switched off below.
    host::render::Camera* camera = hiding ? host::render::Camera::main(scene()) : nullptr;
    const host::Vec2 screen = engine().screenSize();
    if (camera && screen.x > 0 && screen.y > 0) {
        for (auto& mob : game->PeacefulMobList) {
            // People earlier in the list come first; once the arrows run out, the rest get none.
            if (used == _arrows.size()) break;
            if (!mob || mob->IsScared) continue;
            host::Vec3 p = camera->worldToScreenPoint(mob->transform().position() +
                                                      host::Vec3{0, kHeadHeight, 0});
            const EdgeMark mark = EdgeMarkFor({p.x / screen.x, p.y / screen.y, p.z}, _margin);
            if (mark.onScreen) continue;
            host::ui::Image* arrow = _arrows[used++].get();
            if (!arrow) continue;
            arrow->gameObject().setActive(true);
            if (auto* rt = arrow->rectTransform()) {
                // Both anchors on one point with no offset put the arrow at a fraction of its
                // parent's rectangle, whatever the resolution.
                rt->anchorMin = rt->anchorMax = mark.at;
                rt->anchoredPosition = {0, 0};
            }
            // The picture points down; turned by the angle plus a quarter it points outward.
            arrow->transform().setLocalRotation(host::Quat::euler(0, 0, mark.angle + 90));
        }
    }
    for (std::size_t i = used; i < _arrows.size(); ++i)
        if (host::ui::Image* arrow = _arrows[i].get(); arrow && arrow->gameObject().activeSelf())
            arrow->gameObject().setActive(false);
}

}  // namespace Orvane
