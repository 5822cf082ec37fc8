// EndScreenShowingSystem: on entering the win or the lose state, says on that screen how the
// level ended (won; lost as the time ran out; lost as every hide place was wrecked): the title,
// the message and a face that fits, the texts from the level's LevelEndTexts or the defaults;
// and, where the screen has a summary text, how close the player came ("2 of 3 scared").
#pragma once

#include <memory>
#include <string>

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/ui/image.h"
#include "host/ui/sprite.h"
#include "host/ui/text.h"
#include "level/level_outcome.h"

namespace Orvane {

class EndScreenShowingSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(EndScreenShowingSystem)
    // Throws when the message text is not set; the title, the face and its sprites may be
    // left out.
    void OnInit() override;

    static void reflect(host::data::ClassBuilder<EndScreenShowingSystem>& b);

    host::Ref<host::ui::Text> _title;    // may be empty
    host::Ref<host::ui::Text> _message;  // level data
    host::Ref<host::ui::Image> _face;    // may be empty
    std::shared_ptr<host::ui::Sprite> _wonFace;
    std::shared_ptr<host::ui::Sprite> _timeUpFace;
    std::shared_ptr<host::ui::Sprite> _wreckedFace;
    host::Ref<host::ui::Text> _summary;                // may be empty
    std::string _summaryFormat = "{0} of {1} scared";  // {0}: scared, {1}: the level's target

    // The outcome of the last OnInit, for whoever checks it.
    LevelOutcome Shown() const { return shown_; }

protected:
    // What this screen reports: on the lose screen, the loss's reason.
    virtual LevelOutcome Outcome() const { return LossOutcome(*game); }

private:
    LevelOutcome shown_ = LevelOutcome::Won;
};

// The summary line: format with {0} the people scared and {1} the level's target.
std::string FormatScaredSummary(const std::string& format, int scared, int target);

// The same on the win screen and on the lose screen: each state holds a system of a class
// of its own.
class WinScreenShowingSystem : public EndScreenShowingSystem {
    HOST_COMPONENT(WinScreenShowingSystem)

protected:
    LevelOutcome Outcome() const override { return LevelOutcome::Won; }
};
class LoseScreenShowingSystem : public EndScreenShowingSystem {
    HOST_COMPONENT(LoseScreenShowingSystem)
};

}  // namespace Orvane
