// A hand-built hide place the way the shipped prefabs are laid out: the place with its
// trigger box, carving obstacle, rigid body and audio source; its main body renderer on a
// child; an exit point, a scare animation, debris and its dust, and a pointer of two parts.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "hideplaces/garbage_component.h"
#include "hideplaces/hide_place_component.h"
#include "hideplaces/hide_place_pointer_component.h"
#include "hideplaces/scare_spawn_component.h"
#include "host/anim/animator.h"
#include "host/anim/animator_setup.h"
#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"
#include "host/core/scene.h"
#include "host/nav/navigation_obstacle.h"
#include "host/physics/collider.h"
#include "host/physics/rigid_body.h"
#include "host/render/material.h"
#include "host/render/mesh_filter.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "mobs/random_movement_destination_component.h"
#include "player/scare_anim_component.h"

namespace hideplace_test {

// Makes a silent clip. At 1000 samples a second the sample count equals the length in
// milliseconds, so the default of 0.5 s gives 500 zeros.
inline std::shared_ptr<host::audio::AudioClip> clip(const std::string& name, float seconds = 0.5f) {
    auto c = std::make_shared<host::audio::AudioClip>();
    c->assetName = name;
    c->sampleRate = 1000;
    c->samples.assign(static_cast<std::size_t>(seconds * 1000), 0);
    return c;
}

// idle -> scare on the trigger "scare" -> back to idle when the scare has played (0.5 s),
// with ScareAnimationEnd on the scare state.
inline std::shared_ptr<host::anim::AnimatorSetup> scareSetup() {
    // Built on the first call and shared by every place after that, so a test that changed the
    // setup would change it for all the others.
    static auto setup = host::anim::AnimatorSetupBuilder("Scare")
                            .trigger("scare")
                            .state("idle", host::anim::ClipKind::Rest, 1, true)
                            .state("scare", host::anim::ClipKind::JumpOut, 0.5f)
                            .behaviour("scare", "ScareAnimationEnd")
                            .transition("idle", "scare", "scare")
                            .transition("scare", "idle", "atEnd")
                            .build();
    return setup;
}

// The two transitions test the same flag and its opposite, so the animator follows "point" both
// ways without a trigger to reset. As above, one setup is shared by all callers.
inline std::shared_ptr<host::anim::AnimatorSetup> pointerSetup() {
    static auto setup = host::anim::AnimatorSetupBuilder("Pointer")
                            .boolParameter("point")
                            .state("rest", host::anim::ClipKind::Rest, 1, true)
                            .state("bob", host::anim::ClipKind::Bob, 1, true)
                            .transition("rest", "bob", "point")
                            .transition("bob", "rest", "!point")
                            .build();
    return setup;
}

// Raw pointers into the scene, kept for the tests' convenience. They own nothing and are good only
// while the scene's objects live. trimRenderer stays null when the renderer is on the root;
// pointer stays null and pointerParts empty when no pointer was asked for.
struct HidePlace {
    host::GameObject* root = nullptr;
    Orvane::HidePlaceComponent* place = nullptr;
    host::physics::BoxCollider* collider = nullptr;
    host::nav::NavigationObstacle* obstacle = nullptr;
    host::physics::RigidBody* body = nullptr;
    host::audio::AudioSource* audio = nullptr;
    host::render::MeshRenderer* bodyRenderer = nullptr;
    host::render::MeshRenderer* trimRenderer = nullptr;
    Orvane::ScareSpawnComponent* exit = nullptr;
    Orvane::ScareAnimComponent* scareAnim = nullptr;
    Orvane::GarbageComponent* garbage = nullptr;
    host::render::ParticleSystem* dust = nullptr;
    Orvane::HidePlacePointerComponent* pointer = nullptr;
    std::vector<Orvane::HidePlacePointerPartComponent*> pointerParts;
};

// Callers fill this with designated initializers, which C++ requires in declaration order, so
// reordering the fields breaks them.
struct HidePlaceOptions {
    host::Vec3 position{};
    bool rendererOnRoot = false;  // else on the child "Body"
    bool withPointer = true;
    float existDuration = 2;
};

// Creates the objects from the root downwards and fills the handle on the way. The place component
// comes last, when everything it refers to exists.
inline HidePlace makeHidePlace(host::Scene& scene, const std::string& name,
                               HidePlaceOptions o = {}) {
    HidePlace h;
    h.root = scene.createObject(name);
    h.root->transform().setPosition(o.position);
    h.collider = h.root->addComponent<host::physics::BoxCollider>();
    // The trigger box covers -1 to 1 in x and z and 0 to 1 in height, so it stands on the ground
    // at the root's position.
    h.collider->center = {0, 0.5f, 0};
    h.collider->size = {2, 1, 2};
    h.obstacle = h.root->addComponent<host::nav::NavigationObstacle>();
    h.obstacle->center = {0, 0.5f, 0};
    // The obstacle reaches only 0.7 from the centre, leaving a 0.3 wide rim of the trigger that it
    // does not cover.
    h.obstacle->size = {1.4f, 1, 1.4f};
    h.body = h.root->addComponent<host::physics::RigidBody>();
    h.audio = h.root->addComponent<host::audio::AudioSource>();
    // A new material for each place, so tests can tell by pointer whether a renderer has its own
    // material back or wears another place's.
    auto own = std::make_shared<host::render::Material>(host::Color{0.6f, 0.4f, 0.2f, 1});
    if (o.rendererOnRoot) {
        h.root->addComponent<host::render::MeshFilter>();
        h.bodyRenderer = h.root->addComponent<host::render::MeshRenderer>();
        h.bodyRenderer->setSharedMaterial(own);
    } else {
        auto* bodyObject = scene.createObject("Body", &h.root->transform());
        bodyObject->addComponent<host::render::MeshFilter>();
        h.bodyRenderer = bodyObject->addComponent<host::render::MeshRenderer>();
        h.bodyRenderer->setSharedMaterial(own);
        // The trim hangs under the body, not under the root, so a place built this way has two
        // renderers at different depths. Only the body gets the place's material.
        auto* trim = scene.createObject("Trim", &bodyObject->transform());
        trim->addComponent<host::render::MeshFilter>();
        h.trimRenderer = trim->addComponent<host::render::MeshRenderer>();
    }

    auto* exitObject = scene.createObject("Exit", &h.root->transform());
    // Local coordinates, so the exit moves with the place. At 1.6 it lies 0.6 beyond the edge of
    // the trigger box and 0.9 beyond the obstacle.
    exitObject->transform().setLocalPosition({0, 0, -1.6f});
    exitObject->transform().setLocalEulerAngles({0, 180, 0});
    h.exit = exitObject->addComponent<Orvane::ScareSpawnComponent>();

    auto* scareObject = scene.createObject("ScareAnim", &h.root->transform());
    scene.createObject("Visual", &scareObject->transform());
    scareObject->addComponent<host::anim::Animator>()->setup = scareSetup();
    h.scareAnim = scareObject->addComponent<Orvane::ScareAnimComponent>();
    // Must match the trigger name declared in scareSetup(), because the two are tied together by
    // this string alone.
    h.scareAnim->ScareAnimTriggerName = "scare";

    auto* debris = scene.createObject("Debris", &h.root->transform());
    h.garbage = debris->addComponent<Orvane::GarbageComponent>();
    h.garbage->_existDuration = o.existDuration;
    h.dust = scene.createObject("Dust", &h.root->transform())
                 ->addComponent<host::render::ParticleSystem>();

    if (o.withPointer) {
        auto* pointerObject = scene.createObject("Pointer", &h.root->transform());
        h.pointer = pointerObject->addComponent<Orvane::HidePlacePointerComponent>();
        // Each part gets its own animator but the same shared setup, so the parts are switched one
        // by one through their own "point" flags.
        for (const char* partName : {"Arrow", "Ring"}) {
            auto* partObject = scene.createObject(partName, &pointerObject->transform());
            scene.createObject("Visual", &partObject->transform());
            partObject->addComponent<host::anim::Animator>()->setup = pointerSetup();
            auto* part = partObject->addComponent<Orvane::HidePlacePointerPartComponent>();
            part->_animationBoolName = "point";
            // The component's list and the handle's vector are filled together and hold the same
            // parts in the same order.
            h.pointer->_pointerPartList.emplace_back(part);
            h.pointerParts.push_back(part);
        }
    }

    // The references below are set only after addComponent has returned, so code that needs them
    // has to run later, as a loading system does when it starts after the places are built.
    h.place = h.root->addComponent<Orvane::HidePlaceComponent>();
    h.place->_scareSpawner = h.exit;
    h.place->_destroyParticle = h.dust;
    h.place->_garbage = h.garbage;
    // Null for a place without a pointer, which the systems have to cope with.
    h.place->_pointer = h.pointer;
    h.place->_scareAudioClip = clip("scream");
    h.place->_destroyAudioClip = clip("crash");
    return h;
}

}  // namespace hideplace_test
