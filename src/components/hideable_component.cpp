/*
 * Tracks which hide place the object is touching and shows or hides the object itself. Trigger
 * callbacks from the physics side update the touch fields first and then raise the events, so
 * subscribers already see the new state.
 */
#include "components/hideable_component.h"

#include "components/hide_place_component.h"

namespace Orvane {

void HideableComponent::Hide() {
    // Switches the whole game object off, not just its picture. IsHiding and IsAppearing are left
    // for the caller to set.
    gameObject().setActive(false);
}

void HideableComponent::Appear() {
    gameObject().setActive(true);
}

void HideableComponent::onTriggerEnter(host::Component& otherCollider) {
    auto* place = otherCollider.gameObject().getComponent<HidePlaceComponent>();
    // Colliders without a HidePlaceComponent are ignored.
    if (!place) return;
    IsTouchingHidePlace = true;
    TouchingHidePlace = place;
    if (TouchedEvent.hasSubscribers()) TouchedEvent.raise(this, place);
}

void HideableComponent::onTriggerExit(host::Component& otherCollider) {
    auto* place = otherCollider.gameObject().getComponent<HidePlaceComponent>();
    if (!place) return;
    // TouchingHidePlace keeps the last place after the exit, so read it together with this flag.
    IsTouchingHidePlace = false;
    if (UntouchedEvent.hasSubscribers()) UntouchedEvent.raise(this, place);
}

void HideableComponent::reflect(host::data::ClassBuilder<HideableComponent>& b) {
    b.field("_poofParticles", &HideableComponent::_poofParticles)
        .field("ScareRadius", &HideableComponent::ScareRadius)
        .field("IsHiding", &HideableComponent::IsHiding)
        .field("IsTouchingHidePlace", &HideableComponent::IsTouchingHidePlace)
        .field("TouchingHidePlace", &HideableComponent::TouchingHidePlace)
        .field("HidingPlace", &HideableComponent::HidingPlace)
        .field("IsAppearing", &HideableComponent::IsAppearing)
        .field("RadiusSprite", &HideableComponent::RadiusSprite);
    // RadiusDraw joins the fields with the vision-cone component.
}

}  // namespace Orvane
