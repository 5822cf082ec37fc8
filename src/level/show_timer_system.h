// ShowTimerSystem: each frame of play, writes the time left on the level clock as
// minutes:seconds and drains the timer fill from 1 at the start of play to 0 at the limit.
#pragma once

#include <cstddef>
#include <span>

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/ui/image.h"
#include "host/ui/text.h"

namespace Orvane {

// Writes the timer text for remainingSeconds into out: whole seconds (truncated toward
// zero) as "M:0S" below ten seconds past the minute, else "M:SS"; time past the limit shows
// 0:00. Returns the length written (at most out.size()).
std::size_t FormatTimerText(float remainingSeconds, std::span<char> out);

class ShowTimerSystem : public GameSystem, public IUpdating {
    HOST_COMPONENT(ShowTimerSystem)
    // Throws when the text or the image is not set.
    void OnUpdate() override;

    static void reflect(host::data::ClassBuilder<ShowTimerSystem>& b) {
        b.field("TimerText", &ShowTimerSystem::TimerText)
            .field("TimerImage", &ShowTimerSystem::TimerImage);
    }

    host::Ref<host::ui::Text> TimerText;    // level data
    host::Ref<host::ui::Image> TimerImage;  // level data; filled mode
};

}  // namespace Orvane
