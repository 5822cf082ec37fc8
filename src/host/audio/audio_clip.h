// AudioClip: a sound asset (PCM, 16-bit interleaved) and the WAV decoder. The mixer backend
// plays clips; headless runs only record their names and lengths, so a clip read from a file
// is checked from its header and decodes its samples when a player first asks for them.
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
    // Interleaved. A clip read by readWav holds them once decoded() has run.
    std::vector<std::int16_t> samples;

    // Seconds (from the file's header while the samples wait).
    float length() const;
    // The samples, decoded from the file's bytes on the first call (the file was checked when
    // it was read, so this cannot fail). Called from the thread that plays.
    const std::vector<std::int16_t>& decoded() const;

    static void reflect(host::data::ClassBuilder<AudioClip>&) {}

    // Where a WAV file's samples are and how they are written.
    struct Layout {
        int format = 0, bits = 0;
        std::size_t dataOffset = 0, count = 0;  // count: samples, a whole number of frames
    };

private:
    friend std::shared_ptr<AudioClip> readWav(std::string bytes, const std::string& name);
    mutable std::string encoded_;  // the file, until decoded
    Layout layout_;
};

// Decodes a RIFF WAV file (PCM 8, 16, 24 or 32 bit, or 32-bit float; any channel count).
// Throws std::runtime_error naming the file and what is wrong with it.
std::shared_ptr<AudioClip> loadWav(const std::filesystem::path& path);
// The same from bytes in memory; name becomes the clip's name and appears in errors.
std::shared_ptr<AudioClip> decodeWav(std::span<const std::uint8_t> bytes, const std::string& name);
// Checks a WAV file as decodeWav does and keeps its bytes; the samples are decoded on first use.
std::shared_ptr<AudioClip> readWav(std::string bytes, const std::string& name);

}  // namespace host::audio
