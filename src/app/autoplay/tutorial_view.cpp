/*
 * Copies the state of the running tutorial into a TutorialView. The picture button is read first
 * and by itself; the prompt, tap button and arrow are filled only when a tutorial system exists,
 * the player record isn't marked WasTutorial and the game is in its Tutorial state. Otherwise
 * running stays false and those fields keep their empty defaults.
 */
#include "app/autoplay/tutorial_view.h"

#include <typeindex>

#include "app/autoplay/play_view.h"
#include "framework/bootstrap.h"
#include "framework/player_data.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "tutorial/arrow_pointer_component.h"
#include "tutorial/tutorial_event_button.h"
#include "tutorial/tutorial_image_button.h"
#include "tutorial/tutorial_showing_system.h"
#include "tutorial/tutorial_system.h"

namespace app {

namespace {

// The running scene's system of exactly class T, or null.
template <class T>
const T* systemOf() {
    // Looked up by exact type, so a subclass kept under its own type isn't found.
    auto it = Orvane::Bootstrap::systems.find(std::type_index(typeid(T)));
    return it == Orvane::Bootstrap::systems.end() ? nullptr : static_cast<const T*>(it->second);
}

std::string tappableName(host::Engine& engine, const host::Component* widget) {
    if (!widget) return {};
    const host::GameObject& object = widget->gameObject();
    if (!object.activeInHierarchy() || !tappable(engine, object.name())) return {};
    return object.name();
}

}  // namespace

void readTutorial(host::Engine& engine, TutorialView& view) {
    view = {};
    // Comes before the early returns, so the picture button is reported even when running ends up
    // false.
    if (const auto* pictures = systemOf<Orvane::TutorialShowingSystem>())
        view.pictureButton = tappableName(engine, pictures->_tutorialImageButton.get());
    const Orvane::PlayerData* player = runningPlayerData();
    const auto* tutorial = systemOf<Orvane::TutorialSystem>();
    if (!tutorial || !player || player->WasTutorial) return;
    // currentState is checked first, so the state is asked for only once there is one.
    if (!Orvane::Bootstrap::currentState ||
        Orvane::Bootstrap::GetCurrentGamestate() != Orvane::EGamestate::Tutorial)
        return;
    view.running = true;
    switch (tutorial->_currentTutor) {
        case Orvane::ETutor::Moving:
            view.prompt = TutorialPrompt::Move;
            break;
        case Orvane::ETutor::Hiding:
            view.prompt = TutorialPrompt::Hide;
            break;
        case Orvane::ETutor::Scaring:
            view.prompt = TutorialPrompt::Scare;
            break;
        // A step with no case here leaves the prompt at None although running is already true.
        default:
            break;
    }
    view.tapButton = tappableName(engine, tutorial->_tutorialEventButton.get());
    if (const auto* arrow = tutorial->_arrowPointer.get();
        arrow && arrow->gameObject().activeInHierarchy())
        view.arrow = arrow->transform().position();
}

const char* toString(TutorialPrompt p) {
    switch (p) {
        case TutorialPrompt::Move:
            return "move";
        case TutorialPrompt::Hide:
            return "hide";
        case TutorialPrompt::Scare:
            return "scare";
        default:
            return "none";
    }
}

}  // namespace app
