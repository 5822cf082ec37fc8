// AudioService: plays clips through the mixer backend and holds the global listener volume
// (0 silences everything, as the sound switch does). Every play is reported to the trace as
// a "sound" event with the clip's name, in windowed and headless runs alike.
#pragma once

#include <memory>

#include "host/audio/mixer.h"

namespace host {
class Engine;
class GameObject;
}  // namespace host

namespace host::audio {

class AudioService {
public:
    AudioService(Engine& engine, std::unique_ptr<Mixer> mixer);
    // Provides the service; a null mixer means the simulated one. The mixer is advanced by
    // real frame time at every Render phase.
    static AudioService& install(Engine& engine, std::unique_ptr<Mixer> mixer = nullptr);

    // 0..1; values outside are clamped.
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);

    // Starts clip from its beginning; source names the playing object in the trace (may be
    // null). Returns the voice id, 0 if nothing plays.
    int play(const AudioClip& clip, float volume, bool loop, const GameObject* source);
    void stop(int voice);
    bool isPlaying(int voice) const;
    void setVolume(int voice, float volume);
    Mixer& mixer() { return *mixer_; }

private:
    Engine& engine_;
    std::unique_ptr<Mixer> mixer_;
    float listenerVolume_ = 1;
};

}  // namespace host::audio
