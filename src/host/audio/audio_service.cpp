/*
 * Passes playback requests to the mixer, clamping volumes to 0..1 on the way and reporting each
 * start to the engine's trace. Voice ids link the calls: play() returns one, and stop(),
 * isPlaying() and setVolume() take it back, treating 0 as no voice. Music is an ordinary looping
 * voice whose id and clip the service remembers.
 */
#include "host/audio/audio_service.h"

#include "host/core/engine.h"
#include "host/core/game_object.h"

namespace host::audio {

AudioService::AudioService(Engine& engine, std::unique_ptr<Mixer> mixer)
    : engine_(engine), mixer_(mixer ? std::move(mixer) : std::make_unique<SimulatedMixer>()) {}

AudioService& AudioService::install(Engine& engine, std::unique_ptr<Mixer> mixer) {
    auto service = std::make_shared<AudioService>(engine, std::move(mixer));
    engine.services().provide(service);
    // The hook holds a shared pointer, so the service lives at least as long as the hook does.
    engine.addHook(FramePhase::Render, [service, &engine] {
        service->mixer().update(engine.time().unscaledDeltaTime);
    });
    return *service;
}

void AudioService::setListenerVolume(float volume) {
    listenerVolume_ = clamp01(volume);
    // The mixer gets the product of both volumes, so a change to either must send it again: 0.5
    // and 0.5 give 0.25.
    mixer_->setMasterVolume(masterVolume());
}

void AudioService::setPlayerVolume(float volume) {
    playerVolume_ = clamp01(volume);
    mixer_->setMasterVolume(masterVolume());
}

int AudioService::play(const AudioClip& clip, float volume, bool loop, const GameObject* source) {
    volume = clamp01(volume);
    const int voice = mixer_->play(clip, volume, loop);
    // The clip is the event's subject: a listener may take some sounds and not others.
    engine_.trace().emit("sound", clip.name(), [&] {
        nlohmann::json fields{{"clip", clip.name()},
                              {"volume", volume},
                              {"listenerVolume", listenerVolume_},
                              {"loop", loop},
                              {"frame", engine_.time().frameCount}};
        if (source) fields["object"] = source->path();
        return fields;
    });
    return voice;
}

void AudioService::stop(int voice) {
    if (voice > 0) mixer_->stop(voice);
}

bool AudioService::isPlaying(int voice) const {
    return voice > 0 && mixer_->isPlaying(voice);
}

void AudioService::setVolume(int voice, float volume) {
    if (voice > 0) mixer_->setVolume(voice, clamp01(volume));
}

void AudioService::playMusic(std::shared_ptr<AudioClip> clip, float volume) {
    if (!clip) {
        stopMusic();
        return;
    }
    // A reloaded scene may hand over a fresh copy of the same file: same name and path.
    const bool same = music_ && (music_ == clip || (music_->assetPath == clip->assetPath &&
                                                    music_->assetName == clip->assetName));
    // If the remembered voice has ended or never started, the same clip falls through and starts
    // afresh.
    if (same && isPlaying(musicVoice_)) {
        setVolume(musicVoice_, volume);
        return;
    }
    // clip is the caller's value, so it survives the reset of music_ even when both point to the
    // same object.
    stopMusic();
    music_ = std::move(clip);
    // play() takes only a reference; music_ is what keeps the clip alive, so it is set first.
    musicVoice_ = play(*music_, volume, true, nullptr);
}

void AudioService::stopMusic() {
    stop(musicVoice_);
    musicVoice_ = 0;
    music_.reset();
}

void playOneShot(const Component& from, const std::shared_ptr<AudioClip>& clip, float volume) {
    if (!clip) return;
    // The voice id is dropped, so the caller cannot stop this sound or change its volume.
    if (auto* s = from.engine().services().find<AudioService>())
        s->play(*clip, volume, false, &from.gameObject());
}

}  // namespace host::audio
