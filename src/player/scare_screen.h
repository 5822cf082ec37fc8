// ScareScreen: the screen shown while the monster hides: the scare button and the timing
// slider. The scare itself hangs on the button's click; a missed tap has a sound of its own.
// With nobody in reach the button only brings the monster out, and its caption says so; the
// wait hint says when someone has walked out of reach again.
#pragma once

#include <string>

#include "framework/event.h"
#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/ui/button.h"
#include "host/ui/text.h"
#include "player/scare_slider.h"

namespace Orvane {

class ScareScreen : public host::Component {
    HOST_COMPONENT(ScareScreen)

    void TappedToScare() {
        if (TappedToScareEvent.hasSubscribers()) TappedToScareEvent.raise();
    }
    // The button's caption for someone in reach (a scare) or nobody (coming out); nothing
    // when no caption is set.
    void ShowCaptionFor(bool anyoneInReach) {
        if (_caption) _caption->text = anyoneInReach ? _scareCaption : _comeOutCaption;
    }
    // Each time the screen comes up the hint asks to wait; once someone has left the reach
    // it says so.
    void onEnable() override {
        if (_waitHint) _waitHint->text = _waitText;
    }
    void SayWalkedAway() {
        if (_waitHint) _waitHint->text = _walkedAwayText;
    }

    static void reflect(host::data::ClassBuilder<ScareScreen>& b) {
        b.field("ScareSlider", &ScareScreen::ScareSlider)
            .required()
            .field("ScareButton", &ScareScreen::ScareButton)
            .required()
            .field("_missAudioClip", &ScareScreen::_missAudioClip)
            .field("_caption", &ScareScreen::_caption)
            .field("_scareCaption", &ScareScreen::_scareCaption)
            .field("_comeOutCaption", &ScareScreen::_comeOutCaption)
            .field("_waitHint", &ScareScreen::_waitHint)
            .field("_waitText", &ScareScreen::_waitText)
            .field("_walkedAwayText", &ScareScreen::_walkedAwayText);
    }

    host::Ref<Orvane::ScareSlider> ScareSlider;  // level data
    host::Ref<host::ui::Button> ScareButton;     // level data
    Event<> TappedToScareEvent;
    // Played when a tap outside the green zone turns the mobs in reach angry (level data).
    std::shared_ptr<host::audio::AudioClip> _missAudioClip;
    host::Ref<host::ui::Text> _caption;   // level data, may be unset
    std::string _scareCaption;            // level data
    std::string _comeOutCaption;          // level data
    host::Ref<host::ui::Text> _waitHint;  // level data, may be unset
    std::string _waitText;                // level data
    std::string _walkedAwayText;          // level data
};

}  // namespace Orvane
