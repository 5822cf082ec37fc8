#include "host/audio/register.h"

#include "host/audio/audio_clip.h"
#include "host/audio/audio_source.h"

namespace host::audio {

void registerClasses(host::data::Registry& registry) {
    registry.addShared<AudioClip>("AudioClip");
    registry.addComponent<AudioSource>();
    registry.addComponent<AudioListener>();
}

}  // namespace host::audio
