// TutorialSystem: the step machine of the interactive tutorial (Initial, Moving, Hiding,
// Scaring). It asks the player to move, points the way to a hide place, and once the
// monster hides with the scare slider in its green zone it freezes the game until one tap
// on the tutorial button performs the scare; the tutorial is won when the monster comes out.
// A mob that gets angry or flees restarts the level, once the prompt has said why. Outside a
// tutorial level it marks the tutorial done and steps aside.
#pragma once

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/core/game_object.h"
#include "tutorial/arrow_pointer_component.h"
#include "tutorial/etutor.h"
#include "tutorial/tutorial_component.h"
#include "tutorial/tutorial_event_button.h"
#include "tutorial/tutorial_slider_pointer.h"

namespace Orvane {

class PeacefulMobComponent;

class TutorialSystem : public GameSystem, public IIniting, public IUpdating {
    HOST_COMPONENT(TutorialSystem)

    // Throws when a level-data field is not set, or, when the tutorial is due, when the
    // scene has no TutorialComponent or ArrowPointerComponent or no player was loaded.
    void OnInit() override;
    void OnUpdate() override;
    // A tap on the tutorial button; the step machine uses it once the game is frozen.
    void TutorialChangeBtnCliked() { _wasButtonClicked = true; }
    void StartListeningTutorButton();
    void StopListeningTutorButton();

    static void reflect(host::data::ClassBuilder<TutorialSystem>& b);

    host::Ref<TutorialComponent> _tutorial;
    host::Ref<TutorialEventButton> _tutorialEventButton;  // level data
    host::Ref<host::GameObject> _tutorialScreen;          // level data
    ETutor _currentTutor = ETutor::Initial;
    bool _wasButtonClicked = false;
    host::Ref<ArrowPointerComponent> _arrowPointer;
    host::Ref<TutorialSliderPointer> _sliderPointer;  // level data
    // The scare screen's own hint, hidden while the scare prompt says the same; may be unset.
    host::Ref<host::GameObject> _scareHint;

private:
    bool IsTutorialDue() const;
    // The first mob that got angry or flees from the monster, or null.
    const PeacefulMobComponent* MobThatNoticedTheMonster() const;
    // Shows why on the prompt and in the log, then restarts after the tutorial's delay.
    void StartAgainBecause(const PeacefulMobComponent& mob);
    bool IsMonsterHiding() const;
    bool IsSliderInGreenZone() const;

    int buttonSubscription_ = 0;
    double restartAt_ = -1;    // unscaled clock of the coming restart; -1: none
    bool promptAway_ = false;  // the hiding prompt and arrow are away while the monster hides
};

}  // namespace Orvane
