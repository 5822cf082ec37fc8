// The browser's sound device behind the audio service: emscripten's OpenAL over Web Audio,
// 32 sources as the desktop mixer has channels (taken in turn), one buffer per clip made at its
// first play.
// The page resumes the audio context at the first touch, click or key (browsers start sound
// only then); until that the voices play silently. Does not support: clips of more than two
// channels (not played, said once in the log), streaming.
#pragma once

#include <array>
#include <string>
#include <unordered_map>

#include "host/audio/mixer.h"

namespace app::web {

class OpenAlMixer final : public host::audio::Mixer {
public:
    static constexpr std::size_t kSources = 32;

    OpenAlMixer() = default;
    OpenAlMixer(const OpenAlMixer&) = delete;
    OpenAlMixer& operator=(const OpenAlMixer&) = delete;
    ~OpenAlMixer() override { shutdown(); }

    // False with error set when the page has no audio (no Web Audio, no device).
    [[nodiscard]] bool init(std::string& error);
    void shutdown();

    int play(const host::audio::AudioClip& clip, float volume, bool loop) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    void setVolume(int voice, float volume) override;
    void setMasterVolume(float volume) override;

private:
    int sourceOf(int voice) const;  // index into sources_, or -1

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::array<unsigned, kSources> sources_{};
    std::array<int, kSources> voiceOf_{};                // the voice that last used each source
    std::unordered_map<std::string, unsigned> buffers_;  // by the clip's asset path
    int nextVoice_ = 1;
    std::size_t lastSource_ = kSources - 1;  // the source the last sound took
    float masterVolume_ = -1;                // the listener's gain as last set; -1 none yet
};

}  // namespace app::web
