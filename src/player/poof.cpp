/*
 * The particles play in either case; soundOn matters only when their object also carries an
 * AudioSource.
 */
#include "player/poof.h"

#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/render/particle_system.h"

namespace Orvane {

void PlayPoof(host::render::ParticleSystem& poof, bool soundOn) {
    poof.play();
    if (auto* sound = poof.getComponent<host::audio::AudioSource>(); sound && soundOn)
        sound->play();
}

}  // namespace Orvane
