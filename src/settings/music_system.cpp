/*
 * Starts the level's clip at its own volume on state entry; when no audio service is registered
 * the call is simply skipped.
 */
#include "settings/music_system.h"

#include "host/audio/audio_service.h"
#include "host/core/engine.h"

namespace Orvane {

void MusicSystem::OnInit() {
    if (auto* audio = engine().services().find<host::audio::AudioService>())
        audio->playMusic(_musicClip, _volume);
}

void MusicSystem::reflect(host::data::ClassBuilder<MusicSystem>& b) {
    b.field("_musicClip", &MusicSystem::_musicClip).field("_volume", &MusicSystem::_volume);
}

}  // namespace Orvane
