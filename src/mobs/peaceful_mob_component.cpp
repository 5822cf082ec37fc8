/*
 * Carries out a mob's reactions by switching its agent, animation, emotion icon and wandering
 * together. A flight runs from StartRunning until update finds the agent at rest. Anger runs from
 * BecomeAngry through StoppedAngryAnimation, which sends the mob to its target, to
 * DestroyHidePlace on contact and StoppedDestroyingAnimation, which returns it to wandering.
 * BecomeScared turns the agent off and outranks anger in the contact tests. Each reaction blocks
 * wandering first, and InitializeVariables must have bound the parts before any of them begins.
 */
#include "mobs/peaceful_mob_component.h"

#include "framework/errors.h"
#include "hideplaces/hide_place_component.h"
#include "host/audio/audio_service.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/core/transform.h"
#include "host/physics/collider.h"
#include "host/tween/tween_service.h"

namespace Orvane {

namespace {

// Turns use of a part before it is bound into an error that names the mob and the part, instead of
// a null dereference.
template <class T>
T& bound(const host::Ref<T>& part, const PeacefulMobComponent& mob, const char* what) {
    if (!part)
        throw BrokenInvariant("PeacefulMobComponent on " + mob.gameObject().path() + " has no " +
                              what + ": InitializeVariables has not run");
    return *part;
}

}  // namespace

void PeacefulMobComponent::InitializeVariables() {
    host::GameObject& self = gameObject();
    NavigationAgent = &self.requireComponent<host::nav::NavigationAgent>();
    RandomMovementComponent = &self.requireComponent<Orvane::RandomMovementComponent>();
    AnimComponent = &self.requireComponent<PeacefulMobAnimComponent>();
    VisabilityComponent = &self.requireComponent<Orvane::VisabilityComponent>();
    PhysicsBody = &self.requireComponent<host::physics::RigidBody>();
    _audioSouce = &self.requireComponent<host::audio::AudioSource>();
    // Saved so that update can restore it after a flight. It must be read while the agent still
    // has its walking speed, because StartRunning overwrites that value.
    _walkSpeed = NavigationAgent->speed;
    emotion().InitializeValues();
    // A kinematic body is not pushed by forces, which leaves the movement to the navigation agent.
    PhysicsBody->isKinematic = true;
    _touchingPlaces.reserve(4);  // contacts during play then take no allocation
    _isRunning = false;
    _isPassedOut = false;
    IsAngry = false;
    IsBecameAngry = false;
    IsGoToDestroy = false;
    IsScared = false;
}

void PeacefulMobComponent::StartRunning(host::Vec3 destinationPosition) {
    Orvane::RandomMovementComponent& wander = bound(RandomMovementComponent, *this, "wander state");
    // Gives up the wander point, since the mob is leaving it and another may use it meanwhile.
    if (RandomMovementDestinationComponent* point = wander.CurrentDestination()) point->Release();
    wander.BlockMoving();
    host::nav::NavigationAgent& agent = bound(NavigationAgent, *this, "navigation agent");
    agent.speed = _runningSpeed;
    PeacefulMobAnimComponent& anim = bound(AnimComponent, *this, "animation component");
    anim.StopWalkAnim();
    anim.StartRunAnim();
    (void)agent.setDestination(destinationPosition);
    _isRunning = true;
    // Noticing the monster looks different from being scared by it.
    emotion().ShowSpottedEmotion();
}

void PeacefulMobComponent::update() {
    if (!_isRunning) return;
    host::nav::NavigationAgent& agent = bound(NavigationAgent, *this, "navigation agent");
    // Rest is the sole test for the end of a flight. The destination is not compared, so a mob
    // halted short of it also stops running.
    if (!host::nearlyEqual(agent.velocity(), host::Vec3::zero())) return;
    agent.speed = _walkSpeed;
    bound(AnimComponent, *this, "animation component").StopRunAnim();
    // A mob scared during its flight stands still for good (its agent is off): it must not
    // go back to wandering when the flight ends.
    if (!IsScared) bound(RandomMovementComponent, *this, "wander state").UnblockMoving();
    _isRunning = false;
}

// Can interrupt a flight: _isRunning is left set, and update later stops the run animation without
// resuming the wandering. Clearing IsAngry keeps PeacefulMobAngrySystem from matching this mob
// with a hide place.
void PeacefulMobComponent::BecomeScared() {
    bound(AnimComponent, *this, "animation component").StartScareAnimation();
    bound(RandomMovementComponent, *this, "wander state").BlockMoving();
    bound(NavigationAgent, *this, "navigation agent").setEnabled(false);
    IsAngry = false;
    IsScared = true;
    emotion().ShowScaryEmotion();
}

void PeacefulMobComponent::RotateToTransform(host::Transform& target) {
    host::nav::NavigationAgent& agent = bound(NavigationAgent, *this, "navigation agent");
    // The agent must not steer the facing while the tween turns the mob, or both would write the
    // same rotation; the completion notice gives it back.
    agent.updateRotation = false;
    const host::Vec3 to = target.position() - transform().position();
    // The yaw reading runs 0..360, so a small turn to the left takes nearly a full turn's time.
    const float yaw = host::Quat::fromToRotation(transform().forward(), to).eulerAngles().y;
    // Degrees over degrees per second: a yaw of 90 at an angular speed of 120 takes 0.75 s.
    const float duration = yaw / agent.angularSpeed;
    engine()
        .services()
        .get<host::tween::TweenService>()
        .rotateTo(transform(), host::Quat::lookRotation(to), duration)
        .setOwner(*this)
        // The notice runs only while this mob lives; one pointer fits inside std::function.
        .onComplete([this] {
            // The agent is looked up again when the turn ends, as it may no longer be there by
            // then.
            if (host::nav::NavigationAgent* a = NavigationAgent.get()) a->updateRotation = true;
        });
}

// Expects wandering to be blocked already, as BecomeScared leaves it, because
// ReleaseCurrentDestination does nothing otherwise and the point would stay held. The flag set
// here is what RandomDestinationRemovingSystem reads to leave the mob out of its count of standing
// mobs.
void PeacefulMobComponent::PassOut() {
    bound(AnimComponent, *this, "animation component").StartComaAnimation();
    gameObject().requireComponent<host::physics::Collider>().setEnabled(false);
    bound(VisabilityComponent, *this, "senses").TurnOffDraws();
    bound(RandomMovementComponent, *this, "wander state").ReleaseCurrentDestination();
    emotion().ShowPassOutEmotion();
    _isPassedOut = true;
    if (_isSoundOn) host::audio::playOneShot(*this, _passOutAudioClip, 0.8f);
}

// A null place means none was left to claim: only IsAngry is dropped, and the mob carries on as it
// was. Otherwise the mob claims the place and halts for the angry animation; it does not set out
// until StoppedAngryAnimation.
void PeacefulMobComponent::BecomeAngry(HidePlaceComponent* hidePlace) {
    if (!hidePlace) {
        IsAngry = false;
        return;
    }
    bound(RandomMovementComponent, *this, "wander state").BlockMoving();
    hidePlaceToDestroy = hidePlace;
    bound(AnimComponent, *this, "animation component").StartAngryAnimation();
    // Tells PeacefulMobAngrySystem that this anger already has a target. Without it the system
    // would claim another place on the next frame.
    IsBecameAngry = true;
    bound(NavigationAgent, *this, "navigation agent").isStopped = true;
    // The claim that NearestUnclaimedPlace respects; it is set now, not on arrival, so no second
    // mob chooses the same place meanwhile.
    hidePlace->ShouldBeDestroyed = true;
    emotion().ShowAngryEmotion();
    if (_isSoundOn) {
        host::audio::AudioSource& source = bound(_audioSouce, *this, "audio source");
        source.setClip(_angryAudioClip);
        source.play();
    }
}

// Second stage of the anger: lifts the halt set by BecomeAngry and sends the mob to the claimed
// place. It needs the target stored there and throws when the link is empty.
void PeacefulMobComponent::StoppedAngryAnimation() {
    HidePlaceComponent* target = hidePlaceToDestroy.get();
    if (!target)
        throw BrokenInvariant("PeacefulMobComponent on " + gameObject().path() +
                              ": the angry animation ended without a hide place to wreck");
    host::nav::NavigationAgent& agent = bound(NavigationAgent, *this, "navigation agent");
    agent.isStopped = false;
    (void)agent.setDestination(target->transform().position());
    IsGoToDestroy = true;
    // A mob that already stood in its target's trigger volume when it became angry gets no new
    // contact on the way: it wrecks the place as it sets out instead of waiting there for good.
    if (IsAngry && !IsScared && IsTouching(*target)) DestroyHidePlace(*target);
}

void PeacefulMobComponent::onTriggerEnter(host::Component& otherCollider) {
    auto* place = otherCollider.gameObject().getComponent<HidePlaceComponent>();
    if (!place) return;
    // Recorded before the mood is tested, so a calm mob's contact is known if it later becomes
    // angry at this very place. The check keeps a repeated enter from adding a second entry.
    if (!IsTouching(*place)) _touchingPlaces.emplace_back(place);
    if (!IsAngry || IsScared) return;
    // Touching some other hide place on the way wrecks nothing; only the claimed one counts.
    if (hidePlaceToDestroy.get() == place) DestroyHidePlace(*place);
}

void PeacefulMobComponent::onTriggerExit(host::Component& otherCollider) {
    auto* place = otherCollider.gameObject().getComponent<HidePlaceComponent>();
    if (!place) return;
    // Also sweeps out links that have gone empty, so the list does not gather dead entries.
    std::erase_if(_touchingPlaces,
                  [place](const Link<HidePlaceComponent>& l) { return !l || l.get() == place; });
}

bool PeacefulMobComponent::IsTouching(const HidePlaceComponent& place) const {
    for (const auto& l : _touchingPlaces)
        if (l.get() == &place) return true;
    return false;
}

void PeacefulMobComponent::DestroyHidePlace(HidePlaceComponent& hidePlace) {
    // Both switches are passed on first, so the place has the mob's current settings when
    // DestroyPlace runs.
    hidePlace.SetVibro(_isVibroOn);
    hidePlace.SetIsSoundOn(_isSoundOn);
    hidePlace.DestroyPlace();
    engine().trace().emit("wreck", {}, [&] {
        return nlohmann::json{{"place", hidePlace.gameObject().path()},
                              {"by", gameObject().path()}};
    });
    bound(AnimComponent, *this, "animation component").StartDestroyAnimation();
    // Holds the mob still during the destroy animation; StoppedDestroyingAnimation lets it go.
    bound(NavigationAgent, *this, "navigation agent").isStopped = true;
}

// Closes the anger. Clearing IsBecameAngry along with IsAngry matters: if it stayed set,
// PeacefulMobAngrySystem would skip the mob the next time it is marked angry.
void PeacefulMobComponent::StoppedDestroyingAnimation() {
    IsGoToDestroy = false;
    IsAngry = false;
    IsBecameAngry = false;
    bound(RandomMovementComponent, *this, "wander state").UnblockMoving();
    bound(NavigationAgent, *this, "navigation agent").isStopped = false;
}

MobEmotionComponent& PeacefulMobComponent::emotion() const {
    if (!_emotionComponent) throw MisconfiguredData(*this, "_emotionComponent is not set");
    return *_emotionComponent;
}

// The collider is listed although InitializeVariables does not bind it, because PassOut requires
// it at the moment it runs.
void PeacefulMobComponent::reflect(host::data::ClassBuilder<PeacefulMobComponent>& b) {
    b.needs<host::nav::NavigationAgent>()
        .needs<Orvane::RandomMovementComponent>()
        .needs<PeacefulMobAnimComponent>()
        .needs<Orvane::VisabilityComponent>()
        .needs<host::physics::RigidBody>()
        .needs<host::audio::AudioSource>()
        .needs<host::physics::Collider>();
    // The four reaction flags can be given in level data, but InitializeVariables sets them to
    // false, so such values last only until it runs.
    b.field("_angryAudioClip", &PeacefulMobComponent::_angryAudioClip)
        .field("_emotionComponent", &PeacefulMobComponent::_emotionComponent)
        .required()
        .field("_runningSpeed", &PeacefulMobComponent::_runningSpeed)
        .field("_maxRunDistance", &PeacefulMobComponent::_maxRunDistance)
        .field("IsAngry", &PeacefulMobComponent::IsAngry)
        .field("IsBecameAngry", &PeacefulMobComponent::IsBecameAngry)
        .field("IsGoToDestroy", &PeacefulMobComponent::IsGoToDestroy)
        .field("IsScared", &PeacefulMobComponent::IsScared)
        .field("_passOutAudioClip", &PeacefulMobComponent::_passOutAudioClip);
}

}  // namespace Orvane
