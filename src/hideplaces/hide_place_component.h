// HidePlaceComponent: a piece of furniture the monster hides in. A trigger volume, a
// carving navigation obstacle and a frozen rigid body; an exit point, a scare animation,
// debris for when an angry mob wrecks it, an optional pointer and an optional destination
// beside it that is withdrawn once it is wrecked.
#pragma once

#include <memory>

#include "hideplaces/garbage_component.h"
#include "hideplaces/hide_place_pointer_component.h"
#include "hideplaces/scare_spawn_component.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/nav/navigation_obstacle.h"
#include "host/physics/rigid_body.h"
#include "host/render/material.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "mobs/random_movement_destination_component.h"
#include "player/scare_anim_component.h"

namespace Orvane {

class PeacefulMobComponent;
class HideableComponent;

class HidePlaceComponent : public host::Component {
    HOST_COMPONENT(HidePlaceComponent)

    // Finds its parts (obstacle carving on, body frozen, collider a trigger, renderer on
    // itself or a descendant, scare animation, audio) and hides debris and pointer.
    void InitializeVariables();
    void DestroyPlace();
    bool CanRemoveNearDestination() const;
    void RemoveNearRandomDestination();
    void HighlightWithMatrial(const std::shared_ptr<host::render::Material>& material);
    void StopHighlighting();
    void ShowPointer();
    void DisablePointer();
    void StartScare();
    void AddScaredMob(PeacefulMobComponent* mob);
    void SetScaryingMonster(HideableComponent* monster);
    void SetVibro(bool isVibroOn) { _isVibroOn = isVibroOn; }
    void SetIsSoundOn(bool isSoundOn) { _isSoundOn = isSoundOn; }

    ScareSpawnComponent* ScareSpawner() const { return _scareSpawner.get(); }
    host::nav::NavigationObstacle* NavMeshObstacle() const { return _navMeshObstacle.get(); }
    HidePlacePointerComponent* Pointer() const { return _pointer.get(); }
    host::render::MeshRenderer* Renderer() const { return _renderer.get(); }

    static void reflect(host::data::ClassBuilder<HidePlaceComponent>& b);

    host::Ref<ScareSpawnComponent> _scareSpawner;                          // level data
    host::Ref<RandomMovementDestinationComponent> _nearRandomDestination;  // level data, optional
    host::Ref<host::render::ParticleSystem> _destroyParticle;              // level data
    host::Ref<GarbageComponent> _garbage;                                  // level data
    host::Ref<ScareAnimComponent> _scareAnim;
    host::Ref<HidePlacePointerComponent> _pointer;  // level data, optional
    std::shared_ptr<host::render::Material> _standardMaterial;
    host::Ref<host::render::MeshRenderer> _renderer;
    bool _isVibroOn = false;
    bool _isSoundOn = false;
    host::Ref<host::audio::AudioSource> _audioSource;
    std::shared_ptr<host::audio::AudioClip> _scareAudioClip;    // level data
    std::shared_ptr<host::audio::AudioClip> _destroyAudioClip;  // level data
    host::Ref<host::nav::NavigationObstacle> _navMeshObstacle;
    bool IsDestroyed = false;
    bool ShouldBeDestroyed = false;
    host::Ref<host::physics::RigidBody> RigidBody;
    bool IsHighlighted = false;
};

}  // namespace Orvane
