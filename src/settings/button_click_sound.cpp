/*
 * Plays one clip for clicks on any button, listening through the interface service from enable to
 * disable; without that service it stays silent.
 */
#include "settings/button_click_sound.h"

#include "host/audio/audio_service.h"
#include "host/core/engine.h"
#include "host/ui/ui_system.h"

namespace Orvane {

void ButtonClickSound::onEnable() {
    auto* ui = engine().services().find<host::ui::UiSystem>();
    if (!ui) return;
    click_.bindEveryClick(*ui, [self = host::Ref<ButtonClickSound>(this)](host::ui::Button&) {
        if (!self) return;
        const std::int64_t frame = self->engine().time().frameCount;
        // Two clicks in frame 120: the first stores 120 and plays, the second finds 120 and
        // returns.
        if (frame == self->lastFrame_) return;
        self->lastFrame_ = frame;
        host::audio::playOneShot(*self, self->_clickClip, self->_volume);
    });
}

void ButtonClickSound::onDisable() {
    click_.unbind();
}

void ButtonClickSound::reflect(host::data::ClassBuilder<ButtonClickSound>& b) {
    b.field("_clickClip", &ButtonClickSound::_clickClip)
        .required()
        .field("_volume", &ButtonClickSound::_volume);
}

}  // namespace Orvane
