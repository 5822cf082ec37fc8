// HideableComponent: what lets the monster hide inside furniture. Its trigger contacts with
// hide places raise the touched and untouched events; the hiding rules read and write its
// flags (IsHiding, IsAppearing) and call Hide, Appear and CanScare.
#pragma once

#include "framework/event.h"
#include "framework/link.h"
#include "hideplaces/hide_place_component.h"
#include "host/core/component.h"
#include "host/core/game_object.h"
#include "host/data/registry.h"
#include "host/render/particle_system.h"
#include "mobs/vision_draw_component.h"

namespace Orvane {

class PeacefulMobComponent;

class HideableComponent : public host::Component {
    HOST_COMPONENT(HideableComponent)

    // Hides the radius marker, sets the disc to a full circle of ScareRadius and hides it.
    // Throws when the puff, the marker or the disc is not set.
    void InitializeVariables();
    // Whether a mob is within reach of a scare from HidingPlace (3D distance, clear line).
    bool CanScare(const PeacefulMobComponent& mob) const;
    void Hide();    // the monster's object becomes inactive
    void Appear();  // and active again
    host::render::ParticleSystem* PoofParticles() const { return _poofParticles.get(); }

    void onTriggerEnter(host::Component& otherCollider) override;
    void onTriggerExit(host::Component& otherCollider) override;

    static void reflect(host::data::ClassBuilder<HideableComponent>& b);

    host::Ref<host::render::ParticleSystem> _poofParticles;  // level data
    float ScareRadius = 0;  // scene units from the hide place; level data
    bool IsHiding = false;  // inside a hide place (also while waiting to come out)
    bool IsTouchingHidePlace = false;
    host::Ref<HidePlaceComponent> TouchingHidePlace;  // entered last; kept on leaving
    host::Ref<HidePlaceComponent> HidingPlace;        // kept after coming out
    bool IsAppearing = false;                         // request to come out, next frame
    host::Ref<host::GameObject> RadiusSprite;         // level data; kept hidden
    host::Ref<VisionDrawComponent> RadiusDraw;        // level data; the scare-radius disc
    Event<HideableComponent*, HidePlaceComponent*> TouchedEvent;
    Event<HideableComponent*, HidePlaceComponent*> UntouchedEvent;
};

}  // namespace Orvane
