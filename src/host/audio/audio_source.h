// AudioSource: plays one clip at a time from its object (the mobs' angry shout, the hide
// places' scare and wreck sounds). Playing again restarts from the beginning; disabling the
// source or hiding its object stops it. Without an audio service it stays silent.
#pragma once

#include <memory>

#include "host/audio/audio_clip.h"
#include "host/core/component.h"
#include "host/data/registry.h"

namespace host::audio {

class AudioSource final : public Component {
    HOST_COMPONENT(AudioSource)

    AudioSource() = default;
    // A copy has the settings, not the playing voice.
    AudioSource(const AudioSource& o);

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Takes effect at the next play; what is playing goes on.
    void setClip(std::shared_ptr<AudioClip> c) { clip_ = std::move(c); }
    float volume() const { return volume_; }
    // 0..1; also changes what is playing.
    void setVolume(float v);
    bool loop = false;
    bool playOnAwake = false;

    // From the start of the clip; nothing without a clip or on a disabled source.
    void play();
    void stop();
    bool isPlaying() const;

    void start() override;
    void onDisable() override;

    static void reflect(host::data::ClassBuilder<AudioSource>& b) {
        b.field("clip", &AudioSource::clip_)
            .field("volume", &AudioSource::volume_)
            .field("loop", &AudioSource::loop)
            .field("playOnAwake", &AudioSource::playOnAwake);
    }

private:
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1;
    int voice_ = 0;
};

// Marks where the player hears from (on the main camera in the level data). The volume is
// global: AudioService::setListenerVolume.
class AudioListener final : public Component {
    HOST_COMPONENT(AudioListener)
};

}  // namespace host::audio
