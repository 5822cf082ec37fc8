// Sound through SDL2_mixer. Opens the default audio device and falls back to SDL's dummy
// driver (silent, real-time) when there is no sound card, so the game runs anywhere; the
// sound libraries' own complaints while the device is tried are kept off stderr.
// Supports: WAV (and whatever SDL2_mixer decodes) from memory, named and cached; one-shot
// and looping playback on 32 channels; per-channel and global volume. Does not support:
// streaming music, 3D positioning, pitch.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

struct Mix_Chunk;

namespace app::frontend {

class AudioMixer {
public:
    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;
    ~AudioMixer() { shutdown(); }

    // Returns false with error() set when neither the real nor the dummy device opens.
    [[nodiscard]] bool init();
    bool usingDummyDriver() const { return dummy_; }
    // Why the real device did not open (with the dummy driver in use).
    const std::string& deviceError() const { return deviceError_; }

    // Decodes sound file bytes and keeps them under name (replacing an older one).
    [[nodiscard]] bool load(const std::string& name, std::span<const std::uint8_t> bytes);
    bool has(const std::string& name) const { return chunks_.count(name) != 0; }
    // Plays a loaded sound; volume 0..1. Returns the channel, or -1 (unknown name, no free
    // channel, not started).
    int play(const std::string& name, float volume = 1, bool loop = false);
    void setVolume(int channel, float volume);
    bool isPlaying(int channel) const;
    void stop(int channel);
    void stopAll();
    // Listener volume 0..1, applied on top of every channel.
    void setGlobalVolume(float volume);
    void shutdown();
    const std::string& error() const { return error_; }

private:
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    bool open_ = false;
    bool dummy_ = false;
    std::string error_;
    std::string deviceError_;
};

}  // namespace app::frontend
