// ShowTimerSystem: each frame of play, writes the time left on the level clock as
// minutes:seconds and drains the timer fill from 1 at the start of play to 0 at the limit.
// In the last _hurryTime seconds the text and the fill take the hurry colour and the text
// swells at every second, so 0:02 never looks like 0:31; a sting marks the moment it starts.
#pragma once

#include <cstddef>
#include <memory>
#include <span>

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/audio/audio_clip.h"
#include "host/ui/image.h"
#include "host/ui/text.h"

namespace Orvane {

// Writes the timer text for remainingSeconds into out: whole seconds (truncated toward
// zero) as "M:0S" below ten seconds past the minute, else "M:SS"; time past the limit shows
// 0:00. Returns the length written (at most out.size()).
std::size_t FormatTimerText(float remainingSeconds, std::span<char> out);

class ShowTimerSystem : public GameSystem, public IIniting, public IUpdating {
    HOST_COMPONENT(ShowTimerSystem)
    // Writes the timer as play starts (after LoseCheckSystem stamps the start), so the frame
    // the HUD opens on already reads the level's whole limit, not the text left in the widget.
    void OnInit() override;
    // Throws when the text or the image is not set.
    void OnUpdate() override;

    static void reflect(host::data::ClassBuilder<ShowTimerSystem>& b) {
        b.field("TimerText", &ShowTimerSystem::TimerText)
            .required()
            .field("TimerImage", &ShowTimerSystem::TimerImage)
            .required()
            .field("_hurryTime", &ShowTimerSystem::_hurryTime)
            .field("_hurryColor", &ShowTimerSystem::_hurryColor)
            .field("_hurryAudioClip", &ShowTimerSystem::_hurryAudioClip);
    }

    host::Ref<host::ui::Text> TimerText;         // level data
    host::Ref<host::ui::Image> TimerImage;       // level data; filled mode
    float _hurryTime = 0;                        // level data, seconds left; 0: no hurry cue
    host::Color _hurryColor{1, 0.3f, 0.25f, 1};  // level data
    // Played once as the hurry starts, when sound is on (level data, may be unset).
    std::shared_ptr<host::audio::AudioClip> _hurryAudioClip;

private:
    void ShowHurry(float remaining);

    bool calmKnown_ = false;  // the colours below are the widgets' own, read at the first frame
    host::Color calmText_;
    host::Color calmFill_;
    bool hurried_ = false;  // the last frame swelled the text
};

}  // namespace Orvane
