/*
 * Ties one voice of the audio service to a component. The service is looked up on each call, and
 * voice_ holds the latest id, or 0 for none.
 */
#include "host/audio/audio_source.h"

#include "host/audio/audio_service.h"
#include "host/core/engine.h"
#include "host/core/log.h"

namespace host::audio {

// voice_ is left at 0; sharing the id would let the copy stop the original's sound.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), loop(o.loop), playOnAwake(o.playOnAwake), clip_(o.clip_), volume_(o.volume_) {}

void AudioSource::setVolume(float v) {
    volume_ = clamp01(v);
    if (auto* s = engine().services().find<AudioService>()) s->setVolume(voice_, volume_);
}

void AudioSource::play() {
    if (!clip_) return;
    if (!isActiveAndEnabled()) {
        host::log::info("cannot play {}: the audio source on {} is disabled", clip_->name(),
                        gameObject().path());
        return;
    }
    auto* s = engine().services().find<AudioService>();
    if (!s) return;
    // Stopping first keeps a source to one voice; otherwise the old id would be lost and a loop
    // could not be stopped.
    s->stop(voice_);
    voice_ = s->play(*clip_, volume_, loop, &gameObject());
}

void AudioSource::stop() {
    if (auto* s = engine().services().find<AudioService>()) s->stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    auto* s = engine().services().find<AudioService>();
    return s && s->isPlaying(voice_);
}

void AudioSource::start() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace host::audio
