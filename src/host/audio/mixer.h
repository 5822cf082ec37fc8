// Mixer: the sound device behind the audio service. The front end implements it with
// SDL2_mixer; headless runs use the simulated mixer, which plays nothing and ends each voice
// after its clip's length of real time.
#pragma once

#include <cstddef>
#include <vector>

#include "host/audio/audio_clip.h"

namespace host::audio {

class Mixer {
public:
    virtual ~Mixer() = default;
    // Starts clip from its beginning; returns a voice id (> 0), or 0 if it could not play.
    // volume is 0..1 before the master volume.
    virtual int play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual bool isPlaying(int voice) const = 0;
    virtual void setVolume(int voice, float volume) = 0;
    // The listener volume, 0..1, applied to every voice.
    virtual void setMasterVolume(float volume) = 0;
    // Once a frame, with the frame's real length in seconds.
    virtual void update(float /*realDt*/) {}
};

class SimulatedMixer final : public Mixer {
public:
    // As many as the device's channels.
    static constexpr std::size_t kVoices = 32;

    SimulatedMixer() { voices_.reserve(kVoices); }
    int play(const AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void setVolume(int, float) override {}
    void setMasterVolume(float) override {}
    void update(float realDt) override;

private:
    struct Voice {
        int id;
        float remaining;  // seconds
        bool loop;
    };
    std::vector<Voice> voices_;
    int nextId_ = 1;
};

}  // namespace host::audio
