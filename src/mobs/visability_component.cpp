/*
 * Decides whether a mob notices a target, with the cheap distance and direction tests before the
 * one physics ray. Sight and feel share the flattened offset but differ in how they measure
 * distance and in what they accept as a hit. The drawing methods pass the same angle and distances
 * to two sector components, both reached through draw().
 */
#include "mobs/visability_component.h"

#include "framework/errors.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/physics/physics_world.h"
#include "player/player_component.h"

namespace Orvane {

namespace {

// Horizontal offset from the mob to the target.
host::Vec3 flatOffset(const host::Transform& from, const host::Transform& to) {
    const host::Vec3 a = from.position();
    const host::Vec3 b = to.position();
    return {b.x - a.x, 0, b.z - a.z};
}

}  // namespace

bool VisabilityComponent::CanSee(const host::Transform& target) const {
    const host::Vec3 d = flatOffset(transform(), target);
    if (d.magnitude() > _visionDistance) return false;
    // Straight above or below: there is no direction to look or cast along.
    if (host::nearlyEqual(d, host::Vec3::zero())) return false;
    // The angle is the full opening, so half of it lies on each side of forward: 90 allows up to
    // 45 degrees either way.
    if (host::Vec3::angle(transform().forward(), d) > _visionAngle * 0.5f) return false;
    host::physics::RaycastHit hit;
    auto& physics = engine().services().get<host::physics::PhysicsWorld>();
    // The ray runs level at the height of the mob's position, because d has no y part. Meeting
    // nothing within reach counts as not seen.
    if (!physics.raycast(transform().position(), d, hit, _visionDistance)) return false;
    // Whatever the ray meets must carry a PlayerComponent; it is not compared with target.
    return hit.transform && hit.transform->gameObject().getComponent<PlayerComponent>();
}

bool VisabilityComponent::CanFeel(const host::Transform& target) const {
    // Height counts here, unlike in CanSee: a target 3 across and 4 up is 5 away.
    if (host::Vec3::distance(transform().position(), target.position()) > _feelDistance)
        return false;
    const host::Vec3 d = flatOffset(transform(), target);
    if (host::nearlyEqual(d, host::Vec3::zero())) return false;
    host::physics::RaycastHit hit;
    auto& physics = engine().services().get<host::physics::PhysicsWorld>();
    if (!physics.raycast(transform().position(), d, hit, _feelDistance)) return false;
    // Stricter than CanSee: the transform hit must be the target itself, so an obstacle in between
    // gives false.
    return hit.transform == &target;
}

void VisabilityComponent::DrawVisions() {
    // The two sectors add up to a full circle: a sight angle of 90 leaves 270 for feel. CanFeel
    // itself tests no angle, so it also works inside the sight cone.
    draw(_feelDrawComponent, "_feelDrawComponent").DrawVision(360 - _visionAngle, _feelDistance);
    draw(_visionDrawComponent, "_visionDrawComponent").DrawVision(_visionAngle, _visionDistance);
}

void VisabilityComponent::TurnOffDraws() {
    draw(_visionDrawComponent, "_visionDrawComponent").gameObject().setActive(false);
    draw(_feelDrawComponent, "_feelDrawComponent").gameObject().setActive(false);
}

void VisabilityComponent::TurnOnDraws() {
    draw(_visionDrawComponent, "_visionDrawComponent").gameObject().setActive(true);
    draw(_feelDrawComponent, "_feelDrawComponent").gameObject().setActive(true);
}

void VisabilityComponent::start() {
    DrawVisions();
}

VisionDrawComponent& VisabilityComponent::draw(const host::Ref<VisionDrawComponent>& which,
                                               const char* field) const {
    // The field name is passed in so the message tells which of the two references is unset.
    if (!which)
        throw MisconfiguredData("VisabilityComponent on " + gameObject().path() + ": " + field +
                                " is not set");
    return *which;
}

void VisabilityComponent::reflect(host::data::ClassBuilder<VisabilityComponent>& b) {
    b.field("_visionDistance", &VisabilityComponent::_visionDistance)
        .field("_visionAngle", &VisabilityComponent::_visionAngle)
        .range(0, 360)
        .field("_feelDistance", &VisabilityComponent::_feelDistance)
        .field("_visionDrawComponent", &VisabilityComponent::_visionDrawComponent)
        .required()
        .field("_feelDrawComponent", &VisabilityComponent::_feelDrawComponent)
        .required();
}

}  // namespace Orvane
