// SpottedCue: what tells the player that someone has noticed the monster, apart from that
// person's own icon: a short flash of a full-screen image and a sting (when sound is on).
// Placed on the flash image of the game screen; MobsVisionSystem plays it.
#pragma once

#include <memory>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/core/math.h"
#include "host/data/registry.h"
#include "host/ui/image.h"

namespace Orvane {

class SpottedCue : public host::Component {
    HOST_COMPONENT(SpottedCue)

    void start() override;  // the flash starts clear
    // Flashes the image from _flashColor to clear over _flashDuration seconds and plays the
    // sting when soundOn. A second cue during a flash starts it again.
    void Play(bool soundOn);

    static void reflect(host::data::ClassBuilder<SpottedCue>& b) {
        b.needs<host::ui::Image>();
        b.field("_flashColor", &SpottedCue::_flashColor)
            .field("_flashDuration", &SpottedCue::_flashDuration)
            .field("_audioClip", &SpottedCue::_audioClip);
    }

    host::Color _flashColor{1, 0.2f, 0.2f, 0.35f};       // level data
    float _flashDuration = 0.45f;                        // level data, seconds
    std::shared_ptr<host::audio::AudioClip> _audioClip;  // level data, may be unset
};

}  // namespace Orvane
