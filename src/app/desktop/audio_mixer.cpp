/*
 * Keeps decoded sounds by name and plays them on a fixed set of mixer channels. Initialisation
 * must succeed before anything else has an effect: until then loading fails, playing answers -1
 * and the volume and stop calls do nothing. The mixer owns the chunks it decodes, and frees one
 * when its name is loaded again or when the mixer shuts down.
 */
#include "app/desktop/audio_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>

#include "host/core/math.h"

namespace app::frontend {

namespace {

constexpr int kChannels = 32;

// The sound libraries print their own lines about a missing card on stderr; the game says it
// once, itself (see usingDummyDriver).
class StderrMuted {
public:
    // Points the stderr descriptor itself at /dev/null, since C libraries write there directly.
    // The flush first sends text already buffered to the real stderr. If either descriptor cannot
    // be had, nothing is redirected.
    StderrMuted() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    ~StderrMuted() {
        if (saved_ < 0) return;
        // Flushed while still muted, so that text buffered in the meantime does not appear after
        // the restore.
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    StderrMuted(const StderrMuted&) = delete;
    StderrMuted& operator=(const StderrMuted&) = delete;

private:
    int saved_ = -1;
};

// A failed device open also closes the audio subsystem, so the next attempt starts SDL's audio
// afresh and chooses its driver again.
bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// Clamps, then scales to SDL_mixer's integer range, whose top is 128: 0.5 gives 64, and 1.5 gives
// 128.
int toMixVolume(float v) {
    return int(std::lround(host::clamp01(v) * MIX_MAX_VOLUME));
}

}  // namespace

bool AudioMixer::init() {
    if (open_) return true;
    bool opened = false;
    {
        StderrMuted quiet;
        opened = openDevice();
    }
    if (!opened) {
        // No sound card: the dummy driver consumes audio in real time, silently.
        deviceError_ = Mix_GetError();
        // Must be set before the second attempt, because SDL reads the variable when audio starts.
        // The 1 overwrites a value already present.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        dummy_ = true;
        if (!openDevice()) {
            error_ = std::string("no audio device, not even the dummy one: ") + Mix_GetError();
            return false;
        }
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

bool AudioMixer::load(const std::string& name, std::span<const std::uint8_t> bytes) {
    if (!open_) {
        error_ = "audio is not open";
        return false;
    }
    // The stream reads the caller's bytes in place without copying them; they need to last only
    // until decoding ends in this call.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    // We close the stream ourselves: the mixer leaks it when decoding fails.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!chunk) {
        error_ = "cannot decode sound '" + name + "': " + Mix_GetError();
        return false;
    }
    // The cache is touched only after decoding has succeeded, so a bad replacement leaves the old
    // sound playable.
    auto [it, inserted] = chunks_.try_emplace(name, chunk);
    if (!inserted) {
        // Channels still playing the old data must let go of it first.
        for (int c = 0; c < kChannels; ++c)
            if (Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
        Mix_FreeChunk(it->second);
        it->second = chunk;
    }
    return true;
}

int AudioMixer::play(const std::string& name, float volume, bool loop) {
    auto it = chunks_.find(name);
    if (!open_ || it == chunks_.end()) return -1;
    // The first -1 asks for any free channel; the loop count is -1 for endless and 0 for a single
    // play.
    int channel = Mix_PlayChannel(-1, it->second, loop ? -1 : 0);
    // A channel keeps the volume of its previous sound, so it is set on every play.
    if (channel >= 0) Mix_Volume(channel, toMixVolume(volume));
    return channel;
}

void AudioMixer::setVolume(int channel, float volume) {
    // SDL_mixer takes -1 to mean every channel, so without the range check a failed play's result
    // would change them all. The check in stop guards against the same thing.
    if (open_ && channel >= 0 && channel < kChannels) Mix_Volume(channel, toMixVolume(volume));
}

bool AudioMixer::isPlaying(int channel) const {
    return open_ && channel >= 0 && channel < kChannels && Mix_Playing(channel) != 0;
}

void AudioMixer::stop(int channel) {
    if (open_ && channel >= 0 && channel < kChannels) Mix_HaltChannel(channel);
}

void AudioMixer::stopAll() {
    if (open_) Mix_HaltChannel(-1);
}

void AudioMixer::setGlobalVolume(float volume) {
    if (open_) Mix_MasterVolume(toMixVolume(volume));
}

void AudioMixer::shutdown() {
    if (!open_) return;
    // Playback stops before the chunks are freed, and they are freed before the device closes. A
    // second call returns early, so the destructor may follow an explicit shutdown.
    Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

}  // namespace app::frontend
