// ScareScreen: the screen shown while the monster hides: the scare button and the timing
// slider. The scare itself hangs on the button's click; a missed tap has a sound of its own.
#pragma once

#include "framework/event.h"
#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/ui/button.h"
#include "player/scare_slider.h"

namespace Orvane {

class ScareScreen : public host::Component {
    HOST_COMPONENT(ScareScreen)

    void TappedToScare() {
        if (TappedToScareEvent.hasSubscribers()) TappedToScareEvent.raise();
    }

    static void reflect(host::data::ClassBuilder<ScareScreen>& b) {
        b.field("ScareSlider", &ScareScreen::ScareSlider)
            .field("ScareButton", &ScareScreen::ScareButton)
            .field("_missAudioClip", &ScareScreen::_missAudioClip);
    }

    host::Ref<Orvane::ScareSlider> ScareSlider;  // level data
    host::Ref<host::ui::Button> ScareButton;     // level data
    Event<> TappedToScareEvent;
    // Played when a tap outside the green zone turns the mobs in reach angry (level data).
    std::shared_ptr<host::audio::AudioClip> _missAudioClip;
};

}  // namespace Orvane
