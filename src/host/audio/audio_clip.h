// AudioClip: a sound asset (decoded PCM, 16-bit interleaved) and the WAV decoder. The mixer
// backend plays clips; headless runs only record their names.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "host/data/registry.h"

namespace host::audio {

class AudioClip : public host::data::Asset {
public:
    const std::string& name() const { return assetName; }
    int sampleRate = 44100;  // frames per second
    int channels = 1;
    std::vector<std::int16_t> samples;  // interleaved

    // Seconds.
    float length() const;

    static void reflect(host::data::ClassBuilder<AudioClip>&) {}
};

// Decodes a RIFF WAV file (PCM 8, 16, 24 or 32 bit, or 32-bit float; any channel count).
// Throws std::runtime_error naming the file and what is wrong with it.
std::shared_ptr<AudioClip> loadWav(const std::filesystem::path& path);
// The same from bytes in memory; name becomes the clip's name and appears in errors.
std::shared_ptr<AudioClip> decodeWav(std::span<const std::uint8_t> bytes, const std::string& name);

}  // namespace host::audio
