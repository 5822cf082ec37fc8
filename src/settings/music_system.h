// MusicSystem: the music loop of play. Entering a play state starts its clip looping through
// the audio service, which keeps it across level loads (the same clip plays on, never
// restarted); the listener volume, and so the sound switch, governs it like every sound.
// Quieter than the effects by its own volume.
#pragma once

#include <memory>

#include "framework/game_system.h"
#include "framework/system_roles.h"
#include "host/audio/audio_clip.h"

namespace Orvane {

class MusicSystem : public GameSystem, public IIniting {
    HOST_COMPONENT(MusicSystem)
    void OnInit() override;

    static void reflect(host::data::ClassBuilder<MusicSystem>& b);

    std::shared_ptr<host::audio::AudioClip> _musicClip;  // level data
    float _volume = 0.3f;                                // level data
};

}  // namespace Orvane
