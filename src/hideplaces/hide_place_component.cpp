/*
 * Runs a hide place through its set-up, highlighting, scare and wreck. InitializeVariables has to
 * come first: it finds the renderer, scare animation and audio source that later calls use without
 * testing them. For a scare, AddScaredMob and SetScaryingMonster hand the participants to the
 * ScareAnimComponent that StartScare sets going. A wreck passes on to GarbageComponent, which
 * times the clean-up. Scare and wreck share one audio source, so the later sound replaces the
 * earlier.
 */
#include "hideplaces/hide_place_component.h"

#include "framework/errors.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/haptics/haptics.h"
#include "host/physics/collider.h"
#include "mobs/peaceful_mob_component.h"
#include "player/hideable_component.h"

namespace Orvane {

void HidePlaceComponent::InitializeVariables() {
    // Wired wrongly, a place fails here by name rather than at its first wreck or scare.
    RequiredPart(_scareSpawner, *this, "_scareSpawner");
    RequiredPart(_destroyParticle, *this, "_destroyParticle");
    GarbageComponent& garbage = RequiredPart(_garbage, *this, "_garbage");

    // These flags, and IsHighlighted below, are registered fields, so any value loaded from data
    // is overwritten here.
    IsDestroyed = false;
    ShouldBeDestroyed = false;
    _navMeshObstacle = &gameObject().requireComponent<host::nav::NavigationObstacle>();
    _navMeshObstacle->setCarving(true);
    RigidBody = &gameObject().requireComponent<host::physics::RigidBody>();
    // The body is frozen and its collider made a trigger, so physics does not move the place and
    // others can overlap it.
    RigidBody->constraints = host::physics::RigidbodyConstraints::FreezeAll;
    gameObject().requireComponent<host::physics::Collider>().isTrigger = true;

    _renderer = gameObject().getComponentInChildren<host::render::MeshRenderer>();
    if (!_renderer) throw MisconfiguredData(*this, "no MeshRenderer on it or below it");
    // Must be read before any highlight is applied. If this ran again during one, the highlight
    // material would be kept as the standard and StopHighlighting could no longer restore the
    // original.
    _standardMaterial = _renderer->material();
    IsHighlighted = false;

    _scareAnim = gameObject().getComponentInChildren<ScareAnimComponent>();
    if (!_scareAnim)
        throw MisconfiguredData(*this, "no active ScareAnimComponent on it or below it");
    _scareAnim->InitializeValues();
    _audioSource = &gameObject().requireComponent<host::audio::AudioSource>();
    // Comes after the checks that throw, so the debris is hidden only once the required parts have
    // been found. It stays hidden until DestroyPlace calls AppearGarbage.
    garbage.InitializeValues();
    if (_pointer) _pointer->InitializeValues();
}

void HidePlaceComponent::DestroyPlace() {
    // Only the renderer is switched off, not the object, so the audio source on it can still play
    // the wreck sound. The debris later switches off its own parent.
    _renderer->setEnabled(false);
    IsDestroyed = true;
    _garbage->AppearGarbage();
    _destroyParticle->play();
    if (_isVibroOn) engine().services().get<host::haptics::Haptics>().rigidImpact();
    if (_isSoundOn) {
        _audioSource->stop();
        _audioSource->setClip(_destroyAudioClip);
        _audioSource->play();
    }
}

bool HidePlaceComponent::CanRemoveNearDestination() const {
    // No destination wired counts as not removable, the same as an occupied or blocked one.
    const RandomMovementDestinationComponent* d = _nearRandomDestination.get();
    return d && !d->IsOccupied() && !d->IsBlocked();
}

void HidePlaceComponent::RemoveNearRandomDestination() {
    // Tested again here, so a caller that did not ask first gets an error line and no change,
    // rather than a null access.
    if (!CanRemoveNearDestination()) {
        host::log::error("Cannot remove near destination.");
        return;
    }
    _nearRandomDestination->Block();
    _nearRandomDestination->gameObject().setActive(false);
    host::log::info("Destination {} removed.", _nearRandomDestination->gameObject().name());
}

void HidePlaceComponent::HighlightWithMatrial(
    const std::shared_ptr<host::render::Material>& material) {
    // _standardMaterial is left alone so that StopHighlighting can put it back. Neither method
    // changes IsHighlighted.
    _renderer->setMaterial(material);
}

void HidePlaceComponent::StopHighlighting() {
    _renderer->setMaterial(_standardMaterial);
}

void HidePlaceComponent::ShowPointer() {
    // The pointer is optional: set-up skips it when absent, and so do this method and
    // DisablePointer.
    if (_pointer) _pointer->ShowPointer();
}

void HidePlaceComponent::DisablePointer() {
    if (_pointer) _pointer->DisablePointer();
}

void HidePlaceComponent::StartScare() {
    _scareAnim->StartScareAnimation();
    if (_isSoundOn) {
        _audioSource->stop();
        _audioSource->setClip(_scareAudioClip);
        _audioSource->play();
    }
}

void HidePlaceComponent::AddScaredMob(PeacefulMobComponent* mob) {
    // Entries are only added in this class, never removed, and a mob added twice is listed twice.
    _scareAnim->ScaredMobs.emplace_back(mob);
}

void HidePlaceComponent::SetScaryingMonster(HideableComponent* monster) {
    _scareAnim->ScareMonster = monster;
}

void HidePlaceComponent::reflect(host::data::ClassBuilder<HidePlaceComponent>& b) {
    // These needs mirror the lookups in InitializeVariables, including the two that may be met by
    // an object below, so change both together.
    b.needs<host::nav::NavigationObstacle>()
        .needs<host::physics::RigidBody>()
        .needs<host::physics::Collider>()
        .needs<host::audio::AudioSource>()
        .needs<host::render::MeshRenderer>(host::data::PartPlace::ObjectOrBelow)
        .needs<ScareAnimComponent>(host::data::PartPlace::ObjectOrBelow);
    // Each required() applies to the field just before it and matches a RequiredPart call in
    // InitializeVariables. _pointer and _nearRandomDestination go without it because the code
    // tests them for null.
    b.field("_scareSpawner", &HidePlaceComponent::_scareSpawner)
        .required()
        .field("_nearRandomDestination", &HidePlaceComponent::_nearRandomDestination)
        .field("_destroyParticle", &HidePlaceComponent::_destroyParticle)
        .required()
        .field("_garbage", &HidePlaceComponent::_garbage)
        .required()
        .field("_pointer", &HidePlaceComponent::_pointer)
        .field("_isVibroOn", &HidePlaceComponent::_isVibroOn)
        .field("_isSoundOn", &HidePlaceComponent::_isSoundOn)
        .field("_scareAudioClip", &HidePlaceComponent::_scareAudioClip)
        .field("_destroyAudioClip", &HidePlaceComponent::_destroyAudioClip)
        .field("IsDestroyed", &HidePlaceComponent::IsDestroyed)
        .field("ShouldBeDestroyed", &HidePlaceComponent::ShouldBeDestroyed)
        .field("IsHighlighted", &HidePlaceComponent::IsHighlighted);
}

}  // namespace Orvane
