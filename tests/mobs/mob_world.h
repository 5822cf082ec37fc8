// A furnished test house for the mobs' reactions: the shipped person (with an animator set-up
// of the test's timing), the monster, and hide places made as the hide-place loading makes
// them.
#pragma once

#include <memory>
#include <string>

#include "hideplaces/garbage_component.h"
#include "hideplaces/hide_place_component.h"
#include "hideplaces/scare_spawn_component.h"
#include "host/anim/animator.h"
#include "host/anim/animator_setup.h"
#include "host/audio/audio_source.h"
#include "host/nav/navigation_obstacle.h"
#include "host/physics/collider.h"
#include "host/physics/rigid_body.h"
#include "host/render/mesh_filter.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "host/ui/image.h"
#include "mob_scene.h"
#include "mobs/mob_emotion_component.h"
#include "mobs/peaceful_mob_anim_component.h"
#include "mobs/peaceful_mob_component.h"
#include "mobs/peaceful_mobs_loading_system.h"
#include "mobs/visability_component.h"
#include "mobs/vision_draw_component.h"
#include "player/hideable_component.h"
#include "player/player_component.h"
#include "player/scare_anim_component.h"
#include "support/person_builder.h"

namespace mobs_test {

// The set-up is built on the first call and the same shared object is handed out afterwards, so a
// change made through one person's animator would show in every other one.
inline std::shared_ptr<host::anim::AnimatorSetup> personSetup() {
    // The angry and destroy clips last 0.5 s, two frames of 0.25 s, and then fall back to idle by
    // atEnd. Leaving those two states is what runs the named behaviours, which carry the mob on to
    // its next step, so renaming a state here also means renaming it in its behaviour line. No
    // state answers to the run parameter; tests read that bool straight from the animator.
    static auto setup = host::anim::AnimatorSetupBuilder("TestPerson")
                            .boolParameter("walk")
                            .boolParameter("run")
                            .trigger("angry")
                            .trigger("destroy")
                            .trigger("scared")
                            .trigger("coma")
                            .state("idle", host::anim::ClipKind::Idle, 1, true)
                            .state("walk", host::anim::ClipKind::Bob, 0.5f, true)
                            .state("angry", host::anim::ClipKind::Shake, 0.5f)
                            .state("destroy", host::anim::ClipKind::Tilt, 0.5f)
                            .state("scared", host::anim::ClipKind::Shake, 0.5f, true)
                            .state("coma", host::anim::ClipKind::LieDown, 0.5f)
                            .behaviour("angry", "AngryAnimationEndsBehaviour")
                            .behaviour("destroy", "DestroyAnimationEndBehaviour")
                            .transition("*", "coma", "coma")
                            .transition("*", "scared", "scared")
                            .transition("*", "destroy", "destroy")
                            .transition("*", "angry", "angry")
                            .transition("angry", "idle", "atEnd")
                            .transition("destroy", "idle", "atEnd")
                            .transition("idle", "walk", "walk")
                            .transition("walk", "idle", "!walk")
                            .build();
    return setup;
}

// Adds the monster, people and hide places to the bare floor of MobScene. Make the people first
// and call loadMobs after them: it binds only those that exist by then. Hide places need no such
// call, since hidePlace readies and registers each one itself.
class MobWorld : public MobScene {
public:
    MobWorld() {
        monsterObject = scene().createObject("Monster");
        // The monster waits 8 m from the origin, where the tests put their person. That is twice
        // the 4 m vision distance set in person(), so it does not set off reactions by standing
        // there.
        monsterObject->transform().setPosition({0, 0, -8});
        auto* body = monsterObject->addComponent<host::physics::CapsuleCollider>();
        body->center = {0, 0.75f, 0};
        body->radius = 0.45f;
        body->height = 1.7f;
        hideable = monsterObject->addComponent<Orvane::HideableComponent>();
        monster = monsterObject->addComponent<Orvane::PlayerComponent>();
        // The monster's parts are wired by hand, as no player loading runs in this scene.
        monster->HideableComponent = hideable;
        game->Player = monster;
        // The sound trace reports this name as the clip of an event, and the tests compare it with
        // "angry".
        angryClip->assetName = "angry";
    }

    // The shipped person facing +z at `at`, with the test's animator set-up, sprites and
    // angry sound, quick reactions and its point-free wander state (first wait 0.25 s).
    Orvane::PeacefulMobComponent* person(host::Vec3 at, const std::string& name = "Person") {
        // The copy stays inactive until all its values are set, so nothing on it starts up with
        // the prefab's own timing or animator set-up.
        host::GameObject& o = people.inactiveCopy(at, 0, name);
        auto* agent = o.getComponent<host::nav::NavigationAgent>();
        agent->speed = 2;
        agent->acceleration = 1000;
        // At 180 degrees per second a half turn takes exactly 1 s; the expected times of the turn
        // tests are worked out from this value.
        agent->angularSpeed = 180;
        o.getComponent<host::anim::Animator>()->setup = personSetup();
        auto* anim = o.getComponent<Orvane::PeacefulMobAnimComponent>();
        anim->_angryTriggerNameList = {"angry"};
        o.getComponent<Orvane::RandomMovementComponent>()->_gameBeginWaitingTimeRange = {0.25f,
                                                                                         0.25f};
        auto* senses = o.getComponent<Orvane::VisabilityComponent>();
        senses->_visionDistance = 4;
        senses->_visionAngle = 90;
        senses->_feelDistance = 1.2f;
        auto* mob = o.getComponent<Orvane::PeacefulMobComponent>();
        // The copy already carries its emotion component, so the sprites can be given before
        // loadMobs has bound the other parts.
        auto& emotion = *mob->_emotionComponent;
        emotion._angrySprite = angrySprite;
        emotion._scarySprite = scarySprite;
        emotion._spottedSprite = spottedSprite;
        emotion._passOutSprite = passOutSprite;
        // Far longer than a test runs: even 50 frames are only 12.5 s, so an icon goes away only
        // when a reaction changes it.
        emotion._emotionDuration = 100;
        // Differs from the agent's walking speed of 2, so a test can tell from the speed alone
        // whether the mob runs or walks.
        mob->_runningSpeed = 5;
        mob->_angryAudioClip = angryClip;
        o.setActive(true);
        anim->InitializeVariables();
        return mob;
    }

    // A hide place with a footprint of `size` (a carving obstacle and a trigger box), made
    // ready as the hide-place loading does it.
    Orvane::HidePlaceComponent* hidePlace(host::Vec3 at, const std::string& name = "Place",
                                          host::Vec3 size = {1, 1, 1}) {
        auto* o = scene().createObject(name);
        o->transform().setPosition(at);
        auto* box = o->addComponent<host::physics::BoxCollider>();
        // Lifted by half its height so that the box stands on the floor: with size.y = 1 it spans
        // y from 0 to 1.
        box->center = {0, size.y / 2, 0};
        box->size = size;
        auto* obstacle = o->addComponent<host::nav::NavigationObstacle>();
        // The obstacle covers the same volume as the box at this moment. A test that later resizes
        // the box leaves the obstacle as it was.
        obstacle->center = box->center;
        obstacle->size = size;
        o->addComponent<host::physics::RigidBody>();
        o->addComponent<host::audio::AudioSource>();
        auto* look = scene().createObject("Look", &o->transform());
        look->addComponent<host::render::MeshFilter>();
        look->addComponent<host::render::MeshRenderer>();
        auto* place = o->addComponent<Orvane::HidePlaceComponent>();
        auto* exit = scene().createObject("Exit", &o->transform());
        // One metre behind the place on its own z axis: for a place at (0, 0, 4) the exit is at
        // (0, 0, 3).
        exit->transform().setLocalPosition({0, 0, -1});
        place->_scareSpawner = exit->addComponent<Orvane::ScareSpawnComponent>();
        auto* scare = scene().createObject("Scare", &o->transform());
        // Built apart from the object so that its set-up is in place before it is attached.
        auto scareAnimator = std::make_unique<host::anim::Animator>();
        scareAnimator->setup = host::anim::AnimatorSetupBuilder("Scare")
                                   .trigger("scare")
                                   .state("idle", host::anim::ClipKind::Rest, 1, true)
                                   .build();
        scare->addComponent(std::move(scareAnimator));
        scare->addComponent<Orvane::ScareAnimComponent>()->ScareAnimTriggerName = "scare";
        auto* debris = scene().createObject("Debris", &o->transform());
        place->_garbage = debris->addComponent<Orvane::GarbageComponent>();
        place->_destroyParticle = scene()
                                      .createObject("Dust", &o->transform())
                                      ->addComponent<host::render::ParticleSystem>();
        // Comes last, once the child objects and the garbage, particle and spawner fields exist.
        place->InitializeVariables();
        // Only places in this list are offered to the mobs' systems as targets.
        game->HidePlaceList.emplace_back(place);
        return place;
    }

    // PeacefulMobsLoadingSystem over every person made so far.
    void loadMobs() {
        auto* loading = addSystem<Orvane::PeacefulMobsLoadingSystem>("MobsLoading");
        loading->OnInit();
        // Must follow OnInit, which binds the RandomMovementComponent pointer used here.
        for (auto& mob : game->PeacefulMobList) mob->RandomMovementComponent->InitializeValues();
        game->NavigationSurface = scene().findFirst<host::nav::NavigationSurface>();
    }

    // The clip and sprites are separate objects, and the tests compare them by pointer, so two
    // empty sprites still count as different icons. Being members with initialisers, they exist
    // before the constructor body names the clip.
    std::shared_ptr<host::audio::AudioClip> angryClip = std::make_shared<host::audio::AudioClip>();
    std::shared_ptr<host::ui::Sprite> angrySprite = std::make_shared<host::ui::Sprite>();
    std::shared_ptr<host::ui::Sprite> scarySprite = std::make_shared<host::ui::Sprite>();
    std::shared_ptr<host::ui::Sprite> passOutSprite = std::make_shared<host::ui::Sprite>();
    std::shared_ptr<host::ui::Sprite> spottedSprite = std::make_shared<host::ui::Sprite>();
    testing_support::PersonBuilder people{engine};
    host::GameObject* monsterObject = nullptr;
    Orvane::HideableComponent* hideable = nullptr;
    Orvane::PlayerComponent* monster = nullptr;
};

}  // namespace mobs_test
