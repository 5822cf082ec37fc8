// AudioService: plays clips through the mixer backend and holds the global listener volume
// (0 silences everything, as the sound switch does) and the player's own volume under it.
// It also keeps one music loop that outlives scene loads, so a level change never restarts
// it. Every play is reported to the trace as a "sound" event with the clip's name, in
// windowed and headless runs alike.
#pragma once

#include <memory>

#include "host/audio/audio_clip.h"
#include "host/audio/mixer.h"

namespace host {
class Component;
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

    // 0..1; values outside are clamped. The mixer's master volume is listener x player.
    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);
    // The player's setting (settings.json), 0..1, under the listener volume.
    float playerVolume() const { return playerVolume_; }
    void setPlayerVolume(float volume);
    float masterVolume() const { return listenerVolume_ * playerVolume_; }

    // Starts clip from its beginning; source names the playing object in the trace (may be
    // null). Returns the voice id, 0 if nothing plays.
    int play(const AudioClip& clip, float volume, bool loop, const GameObject* source);
    void stop(int voice);
    bool isPlaying(int voice) const;
    void setVolume(int voice, float volume);
    Mixer& mixer() { return *mixer_; }

    // Loops clip as the music. The same clip again only takes the new volume and plays on;
    // another clip replaces the playing one. A null clip stops the music.
    void playMusic(std::shared_ptr<AudioClip> clip, float volume);
    void stopMusic();
    const AudioClip* music() const { return music_.get(); }
    bool isMusicPlaying() const { return isPlaying(musicVoice_); }

private:
    Engine& engine_;
    std::unique_ptr<Mixer> mixer_;
    float listenerVolume_ = 1;
    float playerVolume_ = 1;
    std::shared_ptr<AudioClip> music_;
    int musicVoice_ = 0;
};

// A fire-and-forget sound from a component's object: plays clip once, beside whatever else
// that object plays. Nothing without a clip or an audio service.
void playOneShot(const Component& from, const std::shared_ptr<AudioClip>& clip, float volume);

}  // namespace host::audio
