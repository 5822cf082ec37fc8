// TutorialSystem: the step machine of the interactive tutorial (Initial, Moving, Hiding,
// Scaring). It asks the player to move, points the way to a hide place, and once the
// monster hides with the scare slider in its green zone it freezes the game until one tap
// on the tutorial button performs the scare; the tutorial is won when the monster comes out.
// A mob that gets angry or flees restarts the level. Outside a tutorial level it marks the
// tutorial done and steps aside.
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

private:
    bool IsTutorialDue() const;
    bool AnyMobNoticedTheMonster() const;
    bool IsMonsterHiding() const;
    bool IsSliderInGreenZone() const;

    int buttonSubscription_ = 0;
};

}  // namespace Orvane
