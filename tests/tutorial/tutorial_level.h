// A tutorial level for the step machine's tests: the tutorial state with TutorialSystem, a
// win state, the prompt text and picture, the tutorial button, the arrow, the slider pointer,
// the tutorial component and the monster, with the shared records filled as the loading
// systems would.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "host/ui/button.h"
#include "host/ui/image.h"
#include "host/ui/text.h"
#include "player/hideable_component.h"
#include "player/player_component.h"
#include "support/trace_recorder.h"
#include "tutorial/arrow_pointer_component.h"
#include "tutorial/tutorial_component.h"
#include "tutorial/tutorial_event_button.h"
#include "tutorial/tutorial_image.h"
#include "tutorial/tutorial_scene.h"
#include "tutorial/tutorial_slider_pointer.h"
#include "tutorial/tutorial_system.h"
#include "tutorial/tutorial_text.h"

namespace tutorial_test {

// The loading systems' part, before the tutorial's init: the actors in the shared record.
class FillTheRecord : public Orvane::GameSystem, public Orvane::IIniting {
    HOST_COMPONENT(FillTheRecord)
    void OnInit() override {
        // Set before fill is called, so the callback can already use game->Player. The monster has
        // to be in the scene by now.
        game->Player = scene().findFirst<Orvane::PlayerComponent>();
        // Calling an empty std::function throws, so a test with nothing to add may leave it unset.
        if (fill) fill(*game);
    }
    std::function<void(Orvane::GameData&)> fill;
};

// Set fillRecord and restartDelay first, then call play(). The accessors below dereference what
// play() builds, so they are usable only after it.
class TutorialLevel : public TutorialScene {
public:
    TutorialLevel() {
        // The registry is shared by the whole process, so the class is added once and not for each
        // test.
        static bool done = [] {
            host::data::Registry::global().addComponent<FillTheRecord, Orvane::GameSystem>();
            return true;
        }();
        (void)done;
        movingSprite->assetName = "drag";
    }

    // Builds and enters the tutorial state. extra adds more to the scene (a scare screen,
    // mobs) before the framework.
    void play(float appearDuration = 0.25f, std::function<void(host::Scene&)> extra = {}) {
        // A test that brought its own levels, or that calls play() a second time, keeps the levels
        // it has.
        if (config->LevelContainer->Levels.empty()) addLevel(600, true);
        // appearDuration and extra are captured by value because the builder may run again for a
        // reload, after play() has returned. What it takes through this, such as fillRecord and
        // restartDelay, is read afresh on each run.
        run([this, appearDuration, extra](host::Scene& s) {
            auto* tutorial = addState(s, Orvane::EGamestate::Tutorial,
                                      {Orvane::EGamestate::Win, Orvane::EGamestate::Lose,
                                       Orvane::EGamestate::TapToStart});
            // Placed ahead of TutorialSystem because the record must be filled before the
            // tutorial's init.
            filler_ = addSystem<FillTheRecord>(tutorial, "FillTheRecord");
            filler_->fill = fillRecord;
            system_ = addSystem<Orvane::TutorialSystem>(tutorial, "Tutorial");
            addState(s, Orvane::EGamestate::Win, {});
            addState(s, Orvane::EGamestate::TapToStart, {});

            auto* screen = s.createObject("TutorialScreen");
            auto* prompt = s.createObject("Prompt", &screen->transform());
            prompt->addComponent<host::ui::Text>();
            auto* text = prompt->addComponent<Orvane::TutorialText>();
            // The freeze waits for this pop-in to end. With 0.5, the game still runs 0.25 s after
            // a scare prompt is shown and stands still at 0.6 s.
            text->_appearDuration = appearDuration;
            text->_appearPunch = {0.3f, 0.3f, 0.3f};
            text->_rippleMaxScale = {1.05f, 1.05f, 1};
            text->_rippleTimeCoeff = 4;
            auto* picture = s.createObject("Picture", &screen->transform());
            picture->addComponent<host::ui::Image>();
            picture->addComponent<Orvane::TutorialImage>();
            auto* button = s.createObject("TutorialButton", &screen->transform());
            button->addComponent<host::ui::Button>();
            system_->_tutorialEventButton = button->addComponent<Orvane::TutorialEventButton>();
            system_->_tutorialScreen = screen;
            system_->_sliderPointer = s.createObject("SliderPointer", &screen->transform())
                                          ->addComponent<Orvane::TutorialSliderPointer>();

            auto* steps = s.createObject("Steps")->addComponent<Orvane::TutorialComponent>();
            // The messages all differ, so a test can tell from prompt() alone which one is on
            // show.
            steps->_movingTutorMessage = "Drag to move";
            steps->_movingTutorSprite = movingSprite;
            steps->_hidingTutorMessage = "Hide in the wardrobe!";
            steps->_scareTutorMessage = "Tap to scare!";
            steps->_mobsAngryTutorMessage = "They are angry!";
            steps->_spottedTutorMessage = "They saw you!";
            steps->_restartDelay = restartDelay;

            auto* arrow = s.createObject("Arrow");
            auto* arrowPicture = s.createObject("ArrowPicture", &arrow->transform());
            arrow->addComponent<Orvane::ArrowPointerComponent>()->_arrow =
                arrowPicture->addComponent<host::ui::Image>();

            auto* monster = s.createObject("Monster");
            // FillTheRecord finds this component by type and puts it in the shared record.
            player_ = monster->addComponent<Orvane::PlayerComponent>();
            player_->HideableComponent = monster->addComponent<Orvane::HideableComponent>();

            // Runs after the tutorial's states and pieces exist, so extra can look them up and
            // change them, as the scare tests do with the tutorial's state set-up. The framework
            // comes last, over the finished scene.
            if (extra) extra(s);
            addFramework(s, {Orvane::EGamestate::Tutorial});
        });
    }

    // The cast is unchecked and relies on the injection order: the player record is at 0 and the
    // game data at 2.
    Orvane::GameData& game() {
        return *static_cast<Orvane::GameData*>(Orvane::Bootstrap::itemsToInject[2].get());
    }
    Orvane::TutorialSystem& system() { return *system_; }
    Orvane::PlayerComponent& player() { return *player_; }
    Orvane::HideableComponent& hideable() { return *player_->HideableComponent; }
    // play() does not assign _tutorial itself, so this holds only once the system has its
    // component.
    Orvane::TutorialComponent& steps() { return *system_->_tutorial; }
    // The lookup includes inactive objects, so the text can be read while the prompt is hidden.
    std::string prompt() {
        return engine.scene().findIncludingInactive("Prompt")->getComponent<host::ui::Text>()->text;
    }
    // Reads the object's own flag only. A child of TutorialScreen still counts as shown when just
    // the screen is switched off.
    bool shown(const char* name) {
        return engine.scene().findIncludingInactive(name)->activeSelf();
    }
    host::ui::Image& picture() {
        return *engine.scene().findIncludingInactive("Picture")->getComponent<host::ui::Image>();
    }
    // Invokes the click directly, with no pointer input. TutorialSystem acts on it in its next
    // update, so a frame must follow before the result is checked.
    void tapTutorialButton() {
        engine.scene()
            .findIncludingInactive("TutorialButton")
            ->getComponent<host::ui::Button>()
            ->invokeClick();
    }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
    // one. For example, 1.9 s is 114 frames and 0.2 s is 12; together they pass the 120 frames of
    // a 2 s restart delay.
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s * 60 + 0.5); i < n; ++i) frame();
    }
    // Asks for the tutorial's own hold, not the time scale: during a pause the scale can be 0
    // while this is false.
    bool frozen() const { return engine.timeScaleHolds().isHeld("tutorial"); }

    // Unscaled seconds the reason for a restart shows first; 0: the restart comes at once.
    float restartDelay = 0;
    // More of the record for the loading part to fill (a scare screen, mobs).
    std::function<void(Orvane::GameData&)> fillRecord;
    // Shared with the step's settings, so a test can compare the shown picture with this very
    // object.
    std::shared_ptr<host::ui::Sprite> movingSprite = std::make_shared<host::ui::Sprite>();
    // Lets a test count freezes and lifts as events, which the current scale alone would not
    // reveal.
    testing_support::TraceRecorder timeScales{engine, "time_scale"};

private:
    // Each run of the builder assigns these again, so after a reload the accessors lead to the new
    // level's objects.
    host::Ref<FillTheRecord> filler_;
    host::Ref<Orvane::TutorialSystem> system_;
    host::Ref<Orvane::PlayerComponent> player_;
};

}  // namespace tutorial_test
