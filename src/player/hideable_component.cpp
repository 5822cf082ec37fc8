/*
 * Checks the level references once at setup, then keeps the hide-place contact state up to date
 * and answers whether a mob can be scared. Trigger contacts with anything but a hide place are
 * ignored; for a place, the flags change before the event is raised, so listeners read the new
 * state. CanScare relies on HidingPlace, not on the monster's own position.
 */
#include "player/hideable_component.h"

#include "framework/errors.h"
#include "hideplaces/hide_place_component.h"
#include "host/core/engine.h"
#include "host/physics/physics_world.h"
#include "mobs/peaceful_mob_component.h"

namespace Orvane {

void HideableComponent::Hide() {
    gameObject().setActive(false);
}

// Switches only the object: the caller clears IsHiding and IsAppearing itself, as
// MonsterAppearSystem does just before this call.
void HideableComponent::Appear() {
    gameObject().setActive(true);
}

void HideableComponent::InitializeVariables() {
    // Names the first reference missing, in this order, and runs before anything is changed, so a
    // throw leaves the marker and the disc as they were.
    const char* missing = !_poofParticles ? "_poofParticles"
                          : !RadiusSprite ? "RadiusSprite"
                          : !RadiusDraw   ? "RadiusDraw"
                                          : nullptr;
    if (missing)
        throw MisconfiguredData("HideableComponent on " + gameObject().path() + ": " + missing +
                                " is not set");
    RadiusSprite->setActive(false);
    // Drawn before its object is switched off, so the disc has its mesh when it is first shown. A
    // later change of ScareRadius moves CanScare's reach but not this disc until it is given the
    // new value.
    RadiusDraw->DrawVision(360, ScareRadius);
    RadiusDraw->gameObject().setActive(false);
}

bool HideableComponent::CanScare(const PeacefulMobComponent& mob) const {
    if (mob.IsScared) return false;
    const HidePlaceComponent* place = HidingPlace.get();
    if (!place) return false;  // reach is measured from the place the monster hides in
    const host::Vec3 from = place->transform().position();
    const host::Vec3 to = mob.transform().position();
    const float d = host::Vec3::distance(from, to);
    // The edge counts as in reach: a mob 3 across and 4 up is at d = 5, which a ScareRadius of 5
    // still allows.
    if (d > ScareRadius) return false;
    if (d == 0) return true;  // no line to check, and a ray needs a direction
    // The mob's layer number itself is the mask, bit by bit: layer 0 checks no layer at all.
    const auto mask = static_cast<host::physics::LayerMask>(mob.gameObject().layer());
    host::physics::RaycastHit hit;
    return !engine().services().get<host::physics::PhysicsWorld>().raycast(from, to - from, hit, d,
                                                                           mask);
}

void HideableComponent::onTriggerEnter(host::Component& otherCollider) {
    auto* place = otherCollider.gameObject().getComponent<HidePlaceComponent>();
    if (!place) return;
    IsTouchingHidePlace = true;
    // Stays set after the exit, so MonsterAppearSystem can still clear the place's highlight
    // through it.
    TouchingHidePlace = place;
    if (TouchedEvent.hasSubscribers()) TouchedEvent.raise(this, place);
}

void HideableComponent::onTriggerExit(host::Component& otherCollider) {
    auto* place = otherCollider.gameObject().getComponent<HidePlaceComponent>();
    if (!place) return;
    IsTouchingHidePlace = false;
    if (UntouchedEvent.hasSubscribers()) UntouchedEvent.raise(this, place);
}

void HideableComponent::reflect(host::data::ClassBuilder<HideableComponent>& b) {
    // Each required() belongs to the field just before it; together they mark the same three
    // references InitializeVariables checks.
    b.field("_poofParticles", &HideableComponent::_poofParticles)
        .required()
        .field("ScareRadius", &HideableComponent::ScareRadius)
        .field("IsHiding", &HideableComponent::IsHiding)
        .field("IsTouchingHidePlace", &HideableComponent::IsTouchingHidePlace)
        .field("TouchingHidePlace", &HideableComponent::TouchingHidePlace)
        .field("HidingPlace", &HideableComponent::HidingPlace)
        .field("IsAppearing", &HideableComponent::IsAppearing)
        .field("RadiusSprite", &HideableComponent::RadiusSprite)
        .required()
        .field("RadiusDraw", &HideableComponent::RadiusDraw)
        .required();
}

}  // namespace Orvane
