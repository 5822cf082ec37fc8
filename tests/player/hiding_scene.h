// The monster, its joystick, the scare screen, the tap-to-hide button, hide places and mobs,
// loaded by the real loading systems in the shipped order; the per-frame systems are called by
// the tests, the way the game state would call them.
#pragma once

#include <string>

#include "hideplaces/hide_place_fixture.h"
#include "hideplaces/hide_place_loading_system.h"
#include "host/nav/navigation_agent.h"
#include "host/ui/button.h"
#include "host/ui/canvas.h"
#include "host/ui/image.h"
#include "host/ui/joystick.h"
#include "host/ui/rect_transform.h"
#include "host/ui/slider.h"
#include "mobs/mob_emotion_component.h"
#include "mobs/peaceful_mob_anim_component.h"
#include "mobs/peaceful_mob_component.h"
#include "mobs/random_movement_component.h"
#include "mobs/visability_component.h"
#include "mobs/vision_draw_component.h"
#include "player/calm_hide_system.h"
#include "player/hideable_component.h"
#include "player/hideable_loading_system.h"
#include "player/hiding_view_system.h"
#include "player/joystick_loading_system.h"
#include "player/monster_appear_system.h"
#include "player/player_anim_component.h"
#include "player/player_component.h"
#include "player/player_hide_system.h"
#include "player/player_loading_system.h"
#include "player/player_scare_system.h"
#include "player/scare_screen.h"
#include "player/scare_screen_loading_system.h"
#include "player/scare_slider.h"
#include "player/slider_showing_system.h"
#include "player/tap_to_hide_button.h"
#include "player/tap_to_hide_button_loading.h"
#include "support/gameplay_scene.h"
#include "support/person_builder.h"
#include "support/trace_recorder.h"

namespace hiding_test {

using namespace Orvane;

// Fixture that builds the whole scene by hand but does not run the loading systems itself: a
// derived fixture or a test calls load() when it wants the game's set-up. The helpers then move
// the monster's transform and run frames, so that hiding is set off by the physics report of a
// touch and not by a direct call.
class HidingScene : public gameplay_test::GameplayScene {
public:
    HidingScene() {
        buildMonster();
        buildInterface();
        // The wardrobe stands at z = 4 and the monster starts at z = -3, so the scene settles with
        // the two well apart and a later touch is a fresh one.
        wardrobe = hideplace_test::makeHidePlace(scene(), "Wardrobe", {.position = {0, 0, 4}});
        frames();
    }

    // Runs the loading systems in the order the shipped Loading state has them.
    void load() {
        addSystem<HidePlaceLoadingSystem>()->OnInit();
        addSystem<PlayerLoadingSystem>()->OnInit();
        addSystem<HideableLoadingSystem>()->OnInit();
        auto* joystickLoading = addSystem<JoystickLoadingSystem>();
        // Scene references go in between addSystem and OnInit, here and for the two loading
        // systems below, so that they are already set when OnInit runs.
        joystickLoading->joystick = joystick;
        joystickLoading->OnInit();
        auto* tapLoading = addSystem<TapToHideButtonLoading>();
        tapLoading->_tapToHideButton = tapToHide;
        tapLoading->OnInit();
        auto* screenLoading = addSystem<ScareScreenLoadingSystem>();
        screenLoading->ScareScreen = scareScreen;
        screenLoading->OnInit();
        hideSystem = addSystem<PlayerHideSystem>();
        hideSystem->OnInit();
        scareSystem = addSystem<PlayerScareSystem>();
        scareSystem->OnInit();
        // These two get no OnInit call; their OnUpdate is run by a test directly or through
        // gameFrame().
        appear = addSystem<MonsterAppearSystem>();
        sliderShowing = addSystem<SliderShowingSystem>();
    }

    // The shipped person at p (its root on the given layer) with the test's animator set-up,
    // readied and listed in GameData.PeacefulMobList.
    PeacefulMobComponent* addMob(const std::string& name, host::Vec3 p, int layer = 0) {
        // The copy arrives inactive, so its layer, animator set-up and trigger names are in place
        // before setActive(true) makes it live. Set after that, they would come too late for
        // whatever happens on activation.
        host::GameObject& o = people.inactiveCopy(p, 0, name);
        o.setLayer(layer);
        o.getComponent<host::anim::Animator>()->setup = mobSetup();
        auto* anim = o.getComponent<PeacefulMobAnimComponent>();
        anim->_angryTriggerNameList = {"angry"};
        o.setActive(true);
        auto* mob = o.getComponent<PeacefulMobComponent>();
        anim->InitializeVariables();
        mob->InitializeVariables();
        // Listing comes last, when the mob is fully readied. Tests go on changing it through the
        // returned pointer, for instance by setting IsAngry, and hiding is then refused because of
        // it.
        game->PeacefulMobList.emplace_back(mob);
        return mob;
    }

    // Walks the monster into the wardrobe's trigger volume and lets the physics step report it.
    void touchWardrobe() {
        // With a radius of 0.48 the capsule's front is at z = 3.08 here, which reaches the volume.
        // At the exit point, z = 2.4, it ends at 2.88, and the coming-out test expects no new
        // touch there. A change to the radius or to this position has to keep both true.
        monster->transform().setPosition({0, 0, 2.6f});
        frames(2);
    }
    void hideInWardrobe() {
        touchWardrobe();
        // A failed ASSERT returns from this helper alone; the calling test carries on after it.
        // The macro also needs the function to return void.
        ASSERT_TRUE(hideable->IsHiding) << "the monster did not hide";
    }
    // The frame's per-frame systems, in the Game state's order.
    void gameFrame() {
        // The engine's frame goes first, so the two systems work on the touches and positions of
        // this frame and not of the last one.
        frames();
        sliderShowing->OnUpdate();
        appear->OnUpdate();
    }
    // Goes through the button's click, so the listeners on the button are exercised as well as
    // what they call.
    void tapScare() { scareScreen->ScareButton->invokeClick(); }

    int haptics(const std::string& kind) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise; an event without a kind counts as an
        // empty one.
        for (auto& e : hapticTrace.events) n += e.value("kind", "") == kind;
        return n;
    }

    // From here to the wardrobe, the fields are filled while the constructor runs, so the body of
    // a derived fixture's constructor can already use them.
    host::GameObject* monsterObject = nullptr;
    PlayerComponent* monster = nullptr;
    HideableComponent* hideable = nullptr;
    host::render::ParticleSystem* poof = nullptr;
    host::GameObject* radiusSprite = nullptr;
    VisionDrawComponent* radiusDraw = nullptr;
    host::GameObject* joystickScreen = nullptr;
    host::ui::Joystick* joystick = nullptr;
    TapToHideButton* tapToHide = nullptr;
    ScareScreen* scareScreen = nullptr;
    ScareSlider* slider = nullptr;
    host::ui::RectTransform* red = nullptr;
    host::ui::RectTransform* green = nullptr;
    hideplace_test::HidePlace wardrobe;

    // These stay null until load() has run, so gameFrame() must not be called before it.
    PlayerHideSystem* hideSystem = nullptr;
    PlayerScareSystem* scareSystem = nullptr;
    MonsterAppearSystem* appear = nullptr;
    SliderShowingSystem* sliderShowing = nullptr;

    // Member initialisers run before the constructor's body, and the base class before both: the
    // engine exists by now, and the recorders are listening before the monster or the interface is
    // built.
    testing_support::PersonBuilder people{engine};
    testing_support::TraceRecorder hapticTrace{engine, "haptic"};
    testing_support::TraceRecorder soundTrace{engine, "sound"};
    testing_support::TraceRecorder animTrace{engine, "anim_state"};

private:
    // The set-up is built on the first call and then shared by the mobs of all tests in the
    // process, so changing it through one mob would change it for the rest. Just "scared" and
    // "coma" have transitions; the other parameters are declared so that they exist by name, such
    // as "angry", which addMob() puts in the trigger list.
    static std::shared_ptr<host::anim::AnimatorSetup> mobSetup() {
        static auto setup = host::anim::AnimatorSetupBuilder("Person")
                                .boolParameter("walk")
                                .boolParameter("run")
                                .trigger("scared")
                                .trigger("coma")
                                .trigger("angry")
                                .trigger("destroy")
                                .state("idle", host::anim::ClipKind::Idle, 1, true)
                                .state("scared", host::anim::ClipKind::Shake, 0.5f)
                                .state("coma", host::anim::ClipKind::LieDown, 0.5f)
                                .transition("*", "scared", "scared")
                                .transition("*", "coma", "coma")
                                .build();
        return setup;
    }

    void buildMonster() {
        monsterObject = scene().createObject("Monster");
        monsterObject->transform().setPosition({0, 0, -3});
        scene().createObject("Body", &monsterObject->transform());
        auto* animator = monsterObject->addComponent<host::anim::Animator>();
        animator->setup = host::anim::AnimatorSetupBuilder("Monster")
                              .boolParameter("walk")
                              .state("idle", host::anim::ClipKind::Idle, 1, true)
                              .build();
        monsterObject->addComponent<PlayerAnimComponent>()->_walkAnimName = "walk";
        monsterObject->addComponent<host::nav::NavigationAgent>();
        auto* capsule = monsterObject->addComponent<host::physics::CapsuleCollider>();
        // The centre is half the 1.6 height, so the capsule stands on the object's own origin
        // instead of sinking below it.
        capsule->center = {0, 0.8f, 0};
        capsule->radius = 0.48f;
        capsule->height = 1.6f;
        // A kinematic body is not pushed by forces or gravity, so the monster stays exactly where
        // a test puts it.
        monsterObject->addComponent<host::physics::RigidBody>()->isKinematic = true;
        hideable = monsterObject->addComponent<HideableComponent>();
        // Loading carries this over to the disc: the first hiding test expects its _visionDistance
        // to be 3 as well.
        hideable->ScareRadius = 3;
        monster = monsterObject->addComponent<PlayerComponent>();
        monster->_maxSpeed = 4;

        // One object carries both the particles and the puff's sound. It starts 0.8 above the
        // monster's origin, yet after hiding the tests expect it exactly at the monster's
        // position, so this offset does not survive the puff.
        auto* poofObject = scene().createObject("Poof", &monsterObject->transform());
        poofObject->transform().setLocalPosition({0, 0.8f, 0});
        poof = poofObject->addComponent<host::render::ParticleSystem>();
        poofObject->addComponent<host::audio::AudioSource>()->setClip(hideplace_test::clip("puff"));
        hideable->_poofParticles = poof;
        radiusSprite = scene().createObject("RadiusSprite", &monsterObject->transform());
        hideable->RadiusSprite = radiusSprite;
        auto* drawObject = scene().createObject("RadiusDraw", &monsterObject->transform());
        // The small lift keeps the disc off the floor, and the height is kept when the disc moves
        // to the hide place: the test expects y = 0.05 there.
        drawObject->transform().setLocalPosition({0, 0.05f, 0});
        drawObject->addComponent<host::render::MeshFilter>();
        drawObject->addComponent<host::render::MeshRenderer>();
        radiusDraw = drawObject->addComponent<VisionDrawComponent>();
        hideable->RadiusDraw = radiusDraw;
    }

    // Callers use it in two ways: anchors from 0 to 1 with zero size, for a rect that spans its
    // parent, or two equal anchors with a size of its own, such as the 200 by 200 tap button in
    // the middle.
    host::ui::RectTransform* rect(host::GameObject* o, host::Vec2 anchorMin, host::Vec2 anchorMax,
                                  host::Vec2 size) {
        auto* r = o->addComponent<host::ui::RectTransform>();
        r->anchorMin = anchorMin;
        r->anchorMax = anchorMax;
        r->sizeDelta = size;
        return r;
    }

    void buildInterface() {
        auto* canvas = scene().createObject("Canvas");
        canvas->addComponent<host::ui::RectTransform>();
        canvas->addComponent<host::ui::Canvas>();

        joystickScreen = scene().createObject("GamePanel", &canvas->transform());
        rect(joystickScreen, {0, 0}, {1, 1}, {0, 0});
        // Made before the joystick on purpose of order: it takes sibling index 0 and the joystick
        // 1, which is the JoystickSiblingIndex a test expects. Another child put in ahead of them
        // would shift that number.
        scene().createObject("PauseButton", &joystickScreen->transform());
        auto* stick = scene().createObject("Joystick", &joystickScreen->transform());
        joystick = stick->addComponent<host::ui::Joystick>();

        auto* tap = scene().createObject("TapToHideButton", &joystickScreen->transform());
        rect(tap, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200});
        tap->addComponent<host::ui::Button>();
        tapToHide = tap->addComponent<TapToHideButton>();

        auto* screenObject = scene().createObject("ScareScreen", &joystickScreen->transform());
        rect(screenObject, {0, 0}, {1, 1}, {0, 0});
        scareScreen = screenObject->addComponent<ScareScreen>();
        // A child of the scare screen, so it can be inactive while the screen itself is shown,
        // which is the state expected right after hiding.
        auto* sliderObject = scene().createObject("ScareSlider", &screenObject->transform());
        auto* sliderRect = rect(sliderObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {800, 100});
        sliderObject->addComponent<host::ui::Slider>();
        slider = sliderObject->addComponent<ScareSlider>();
        slider->_sliderRT = sliderRect;
        // Both backgrounds start out spanning the whole slider; the split between them is not set
        // here.
        red = rect(scene().createObject("Red", &sliderObject->transform()), {0, 0}, {1, 1}, {0, 0});
        green =
            rect(scene().createObject("Green", &sliderObject->transform()), {0, 0}, {1, 1}, {0, 0});
        slider->_redBackground = red;
        slider->_greenBackground = green;
        slider->_sliderSpeed = 3.1415927f;
        slider->_greenRedSlider = 0.7f;
        slider->_appearDuration = 0.3f;
        slider->_appearScale = {0.2f, 0.2f, 0};
        slider->_appearVibrations = 6;
        auto* buttonObject = scene().createObject("ScareButton", &screenObject->transform());
        rect(buttonObject, {0.5f, 0}, {0.5f, 0}, {300, 300});
        // tapScare() clicks through this reference, so it has to be set before a test taps.
        scareScreen->ScareButton = buttonObject->addComponent<host::ui::Button>();
        scareScreen->ScareSlider = slider;
    }
};

}  // namespace hiding_test
