// The desktop devices behind the engine's audio and haptics services: SDL2_mixer plays the
// audio sources, gamepad rumble stands for the phone's haptics. Headless runs use neither.
#pragma once

#include <unordered_map>
#include <vector>

#include "app/compose/compose.h"
#include "app/desktop/audio_mixer.h"
#include "app/desktop/rumble.h"
#include "host/audio/mixer.h"
#include "host/haptics/haptics.h"

namespace app {

// Owned by main so they outlive the engine whose services point at them.
struct DesktopDevices {
    frontend::AudioMixer mixer;
    frontend::Rumble rumble;
    bool audioOpen = false;
};

// Plays clips on the SDL2 mixer; the clip's PCM is handed over once, under its asset path.
class SdlMixerBackend final : public host::audio::Mixer {
public:
    explicit SdlMixerBackend(DesktopDevices& devices) : devices_(devices) {}
    int play(const host::audio::AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void setVolume(int voice, float volume) override;
    void setMasterVolume(float volume) override;

private:
    int channelOf(int voice) const;

    DesktopDevices& devices_;
    std::unordered_map<int, int> channelVoice_;  // channel -> the voice that last used it
    int nextVoice_ = 1;
};

class RumbleBackend final : public host::haptics::HapticsBackend {
public:
    explicit RumbleBackend(frontend::Rumble& rumble) : rumble_(rumble) {}
    void play(host::haptics::HapticType type) override;
    // A phone's plain buzz: the heavy pattern is the closest a gamepad has.
    void vibrate() override;
    void stopAll() override { rumble_.stopAll(); }

private:
    frontend::Rumble& rumble_;
};

// Opens the audio device (the dummy driver when there is no sound card); a device that does
// not open at all leaves the simulated mixer in place, with a log line.
PlatformBackends desktopBackends(DesktopDevices& devices);

// A RIFF WAV file of 16-bit PCM in memory, as the SDL mixer decodes it.
std::vector<std::uint8_t> wavBytes(const host::audio::AudioClip& clip);

}  // namespace app
