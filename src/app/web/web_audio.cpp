/*
 * Plays clips through a fixed set of OpenAL sources, with decoded sound kept in buffers that later
 * plays share. Each play gives out a new voice number and notes it against the source it took;
 * stop, isPlaying and setVolume find the source again by that number. Once a source is taken by
 * another sound the old number matches nothing, so a late call can't disturb the newer sound. A
 * null context_ means no sound device: play then returns 0 and shutdown does nothing.
 */
#include "app/web/web_audio.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "host/core/log.h"

namespace app::web {

bool OpenAlMixer::init(std::string& error) {
    auto* device = alcOpenDevice(nullptr);
    if (!device) {
        error = "the page has no audio device (Web Audio is missing or off)";
        return false;
    }
    auto* context = alcCreateContext(device, nullptr);
    // Either failure undoes what was opened, and the members are set only after this point, so
    // shutdown has nothing to release after a failed init.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        error = "cannot start Web Audio";
        return false;
    }
    device_ = device;
    context_ = context;
    alGenSources(ALsizei(kSources), sources_.data());
    // 0 marks a source no voice has used. The -1 below can't equal a clamped volume, so the first
    // setMasterVolume always reaches OpenAL.
    voiceOf_.fill(0);
    masterVolume_ = -1;
    return true;
}

void OpenAlMixer::shutdown() {
    if (!context_) return;
    // The sources go first, since OpenAL refuses to delete a buffer still attached to one. The
    // context must be let go before it is destroyed, and the device closes last.
    alDeleteSources(ALsizei(kSources), sources_.data());
    for (auto& [key, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    buffers_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
    context_ = device_ = nullptr;
}

int OpenAlMixer::play(const host::audio::AudioClip& clip, float volume, bool loop) {
    if (!context_) return 0;
    const std::string& key = clip.assetPath.empty() ? clip.assetName : clip.assetPath;
    auto found = buffers_.find(key);
    if (found == buffers_.end()) {
        if (clip.channels != 1 && clip.channels != 2) {
            host::log::error("sound {}: {} channels; the browser plays only mono and stereo", key,
                             clip.channels);
            // The 0 entry remembers the refusal: later plays find it and return without logging
            // again.
            buffers_[key] = 0;
            return 0;
        }
        unsigned buffer = 0;
        alGenBuffers(1, &buffer);
        // OpenAL wants the size in bytes: 1000 samples of 16 bits are 2000. A clip without a
        // positive rate is taken as 44100 Hz.
        alBufferData(buffer, clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                     clip.decoded().data(), ALsizei(clip.decoded().size() * sizeof(std::int16_t)),
                     clip.sampleRate > 0 ? clip.sampleRate : 44100);
        found = buffers_.emplace(key, buffer).first;
    }
    if (found->second == 0) return 0;
    // A source not playing, looked for from the one after the last taken: each look is a
    // call out to the page, and that one is most likely free.
    for (std::size_t n = 0; n < kSources; ++n) {
        // With lastSource_ at 31, as it starts, n = 0 looks at source 0 and n = 31 comes back to
        // 31, so the last one taken is tried last.
        const std::size_t i = (lastSource_ + 1 + n) % kSources;
        ALint state = 0;
        alGetSourcei(sources_[i], AL_SOURCE_STATE, &state);
        if (state == AL_PLAYING) continue;
        alSourcei(sources_[i], AL_BUFFER, ALint(found->second));
        // A looping sound stays in the playing state, so it keeps its source until its voice is
        // stopped.
        alSourcei(sources_[i], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(sources_[i], AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
        alSourcePlay(sources_[i]);
        voiceOf_[i] = nextVoice_++;
        lastSource_ = i;
        return voiceOf_[i];
    }
    return 0;  // every source busy: the sound is dropped, as on the desktop
}

int OpenAlMixer::sourceOf(int voice) const {
    // Without this test voice 0, which play returns for a dropped sound, would match a source that
    // is still unused.
    if (voice <= 0) return -1;
    for (std::size_t i = 0; i < kSources; ++i)
        if (voiceOf_[i] == voice) return int(i);
    return -1;
}

void OpenAlMixer::stop(int voice) {
    if (int s = sourceOf(voice); s >= 0) alSourceStop(sources_[s]);
}

bool OpenAlMixer::isPlaying(int voice) const {
    const int s = sourceOf(voice);
    // A voice whose source has passed to another sound counts as finished, even though the source
    // itself is playing.
    if (s < 0) return false;
    ALint state = 0;
    alGetSourcei(sources_[s], AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void OpenAlMixer::setVolume(int voice, float volume) {
    if (int s = sourceOf(voice); s >= 0)
        alSourcef(sources_[s], AL_GAIN, std::clamp(volume, 0.0f, 1.0f));
}

void OpenAlMixer::setMasterVolume(float volume) {
    // The game sets it every frame; the page's audio graph is touched only when it changes.
    volume = std::clamp(volume, 0.0f, 1.0f);
    // Compared after clamping, so 1.5 following 1.0 is no change.
    if (!context_ || volume == masterVolume_) return;
    alListenerf(AL_GAIN, volume);
    masterVolume_ = volume;
}

}  // namespace app::web
