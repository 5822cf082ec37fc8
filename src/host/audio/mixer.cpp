/*
 * Keeps a list of voices with their remaining seconds and makes no sound. Ended voices leave the
 * list in update, so until then they count as playing and fill a place.
 */
#include "host/audio/mixer.h"

#include <algorithm>

namespace host::audio {

int SimulatedMixer::play(const AudioClip& clip, float, bool loop) {
    if (voices_.size() >= kVoices) return 0;
    const int id = nextId_++;
    voices_.push_back({id, clip.length(), loop});
    return id;
}

void SimulatedMixer::stop(int voice) {
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

bool SimulatedMixer::isPlaying(int voice) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.id == voice; });
}

void SimulatedMixer::update(float realDt) {
    for (Voice& v : voices_) v.remaining -= realDt;
    // Looping voices count down too but stay until stopped.
    std::erase_if(voices_, [](const Voice& v) { return !v.loop && v.remaining <= 0; });
}

}  // namespace host::audio
