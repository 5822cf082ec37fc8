// PeacefulMobComponent: a person in the house. Owns the reactions to the monster (flee,
// be scared and pass out, get angry and wreck a hide place) and switches between them and
// wandering. Speeds are scene units per second, angles degrees.
#pragma once

#include <memory>
#include <vector>

#include "framework/link.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/nav/navigation_agent.h"
#include "host/physics/rigid_body.h"
#include "mobs/mob_emotion_component.h"
#include "mobs/peaceful_mob_anim_component.h"
#include "mobs/random_movement_component.h"
#include "mobs/visability_component.h"

namespace Orvane {

class HidePlaceComponent;

class PeacefulMobComponent : public host::Component {
    HOST_COMPONENT(PeacefulMobComponent)

    // Binds the mob's parts on its own object and resets every reaction flag.
    void InitializeVariables();
    void StartRunning(host::Vec3 destinationPosition);
    void BecomeScared();
    void RotateToTransform(host::Transform& target);
    void PassOut();
    void BecomeAngry(HidePlaceComponent* hidePlaceToDestroy);
    void StoppedAngryAnimation();
    void DestroyHidePlace(HidePlaceComponent& hidePlace);
    void StoppedDestroyingAnimation();
    void SetIsSoundOn(bool isSoundOn) { _isSoundOn = isSoundOn; }
    void SetIsVibroOn(bool isVibroOn) { _isVibroOn = isVibroOn; }

    float MaxRunDistance() const { return _maxRunDistance; }
    bool IsRunning() const { return _isRunning; }
    bool IsPassedOut() const { return _isPassedOut; }

    void update() override;  // ends a flight once the agent stands still
    void onTriggerEnter(host::Component& otherCollider) override;
    void onTriggerExit(host::Component& otherCollider) override;

    static void reflect(host::data::ClassBuilder<PeacefulMobComponent>& b);

    std::shared_ptr<host::audio::AudioClip> _angryAudioClip;  // level data
    host::Ref<host::audio::AudioSource> _audioSouce;
    Link<HidePlaceComponent> hidePlaceToDestroy;
    bool _isSoundOn = false;
    bool _isVibroOn = false;
    host::Ref<MobEmotionComponent> _emotionComponent;  // level data
    float _runningSpeed = 0;                           // level data
    float _maxRunDistance = 100;                       // level data
    float _walkSpeed = 0;
    bool _isRunning = false;
    bool _isPassedOut = false;

    host::Ref<host::nav::NavigationAgent> NavigationAgent;
    host::Ref<Orvane::RandomMovementComponent> RandomMovementComponent;
    host::Ref<PeacefulMobAnimComponent> AnimComponent;
    host::Ref<host::physics::RigidBody> PhysicsBody;
    host::Ref<Orvane::VisabilityComponent> VisabilityComponent;
    bool IsAngry = false;
    bool IsBecameAngry = false;
    bool IsGoToDestroy = false;
    bool IsScared = false;
    // Played once as the mob passes out (level data; none: silent), under the same switch as
    // the angry clip, beside whatever the mob's own source plays.
    std::shared_ptr<host::audio::AudioClip> _passOutAudioClip;

private:
    // Throws when the level data gave no emotion icon.
    MobEmotionComponent& emotion() const;
    bool IsTouching(const HidePlaceComponent& place) const;

    // The hide places whose trigger volumes the mob's collider is in.
    std::vector<Link<HidePlaceComponent>> _touchingPlaces;
};

}  // namespace Orvane
