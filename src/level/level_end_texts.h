// LevelEndTexts: what the win and lose screens say for one level, set on the level's root in
// its data; a level without it (or with a text left empty) gets the defaults.
#pragma once

#include <string>

#include "host/core/component.h"
#include "host/data/registry.h"

namespace Orvane {

namespace end_text_defaults {
inline constexpr const char* kWinTitle = "LEVEL COMPLETE!";
inline constexpr const char* kWinMessage = "Boo! Everyone got scared.";
inline constexpr const char* kTimeUpTitle = "TIME'S UP";
inline constexpr const char* kTimeUpMessage = "The time ran out. Try again!";
inline constexpr const char* kWreckedTitle = "ALL WRECKED";
inline constexpr const char* kWreckedMessage = "Every hiding place got wrecked.";
}  // namespace end_text_defaults

class LevelEndTexts : public host::Component {
    HOST_COMPONENT(LevelEndTexts)

    static void reflect(host::data::ClassBuilder<LevelEndTexts>& b) {
        b.field("WinTitle", &LevelEndTexts::WinTitle)
            .field("WinMessage", &LevelEndTexts::WinMessage)
            .field("TimeUpTitle", &LevelEndTexts::TimeUpTitle)
            .field("TimeUpMessage", &LevelEndTexts::TimeUpMessage)
            .field("WreckedTitle", &LevelEndTexts::WreckedTitle)
            .field("WreckedMessage", &LevelEndTexts::WreckedMessage);
    }

    std::string WinTitle = end_text_defaults::kWinTitle;
    std::string WinMessage = end_text_defaults::kWinMessage;
    std::string TimeUpTitle = end_text_defaults::kTimeUpTitle;
    std::string TimeUpMessage = end_text_defaults::kTimeUpMessage;
    std::string WreckedTitle = end_text_defaults::kWreckedTitle;
    std::string WreckedMessage = end_text_defaults::kWreckedMessage;
};

}  // namespace Orvane
