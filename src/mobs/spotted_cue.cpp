/*
 * Sets the image to its starting colour at once and leaves the fade to the tween service, so
 * nothing here runs per frame.
 */
#include "mobs/spotted_cue.h"

#include "host/audio/audio_service.h"
#include "host/core/engine.h"
#include "host/core/game_object.h"
#include "host/tween/tween_service.h"

namespace Orvane {

void SpottedCue::start() {
    auto& flash = gameObject().requireComponent<host::ui::Image>();
    flash.raycastTarget = false;
    flash.color.a = 0;
}

void SpottedCue::Play(bool soundOn) {
    auto& flash = gameObject().requireComponent<host::ui::Image>();
    host::ui::Image* image = &flash;
    auto& tweens = engine().services().get<host::tween::TweenService>();
    // The previous fade has to end before the colour is reset, or two tweens would write the same
    // alpha.
    tweens.kill(flash);
    flash.color = _flashColor;
    tweens
        .fadeAlpha(
            flash, [image] { return image->color; }, [image](host::Color c) { image->color = c; },
            0, _flashDuration)
        .setOwner(*this);
    if (soundOn && _audioClip) host::audio::playOneShot(*this, _audioClip, 0.9f);
}

}  // namespace Orvane
