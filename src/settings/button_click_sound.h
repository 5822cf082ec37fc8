// ButtonClickSound: every button of the interface clicks, from this one place rather than
// from each button's handler. While enabled it hears each click through the interface service
// and plays its clip, under the listener volume (so the sound switch silences it too). A tap
// that clicks two buttons at once (a tutorial button passing its click on) clicks once.
#pragma once

#include <cstdint>
#include <memory>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/data/registry.h"
#include "host/ui/click_binding.h"

namespace Orvane {

class ButtonClickSound final : public host::Component {
    HOST_COMPONENT(ButtonClickSound)

    ButtonClickSound() = default;

    std::shared_ptr<host::audio::AudioClip> _clickClip;  // level data
    float _volume = 0.7f;                                // level data

    void onEnable() override;
    void onDisable() override;

    static void reflect(host::data::ClassBuilder<ButtonClickSound>& b);

private:
    host::ui::ClickBinding click_;
    std::int64_t lastFrame_ = -1;
};

}  // namespace Orvane
