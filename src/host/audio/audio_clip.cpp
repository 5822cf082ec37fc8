/*
 * Turns RIFF WAV bytes into 16-bit interleaved samples, in two stages: a header pass that
 * validates the bytes and records where the samples lie, then a conversion pass that relies on
 * those checks and does none of its own. decodeWav and loadWav run both stages at once. readWav
 * runs only the first and keeps the raw bytes in the clip, and decoded() runs the second when it
 * is first called. Until then length() works from the recorded layout, so a clip's duration is
 * known without converting anything.
 */
#include "host/audio/audio_clip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fmt/format.h>

namespace host::audio {

namespace {

std::uint32_t u32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t u16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}

// Reads one sample at p, little-endian, and scales it to 16 bits. The caller must pass a format
// and bit depth that readLayout accepted, since any other depth falls into the 32-bit case.
std::int16_t sampleAt(const std::uint8_t* p, int format, int bits) {
    if (format == 3) {  // IEEE float
        float f;
        std::memcpy(&f, p, 4);
        // NaN would pass the clamp and its conversion is undefined; neither it nor an
        // infinity is a sound.
        if (!std::isfinite(f)) return 0;
        f = f > 1 ? 1 : (f < -1 ? -1 : f);
        return std::int16_t(f * 32767);
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128, so 0 becomes -32768, 128 becomes
            // 0 and 255 becomes 32512.
            return std::int16_t((int(p[0]) - 128) << 8);
        case 16:
            return std::int16_t(u16(p));
        case 24:
            // Wider samples keep only their top two bytes; the lower ones are dropped without
            // rounding.
            return std::int16_t(p[1] | (p[2] << 8));
        default:
            return std::int16_t(p[2] | (p[3] << 8));  // 32
    }
}

// The header's checks; the clip's rate and channels go into clip.
AudioClip::Layout readLayout(std::span<const std::uint8_t> bytes, const std::string& name,
                             AudioClip& clip) {
    auto fail = [&](const std::string& why) {
        return std::runtime_error(fmt::format("sound {}: {}", name, why));
    };
    // The size test comes first because the second comparison reads up to byte 11.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw fail("not a WAV file (no RIFF/WAVE header)");

    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* data = nullptr;
    std::size_t dataSize = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = u32(chunk + 4);
        // The loop condition guarantees at + 8 <= bytes.size(), so this subtraction cannot wrap,
        // whereas adding an untrusted size to at could on a 32-bit size_t.
        if (size > bytes.size() - at - 8)
            throw fail(fmt::format("chunk \"{:.4}\" runs past the end of the file",
                                   reinterpret_cast<const char*>(chunk)));
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16) throw fail("format chunk too short");
            format = u16(chunk + 8);
            channels = u16(chunk + 10);
            rate = u32(chunk + 12);
            bits = u16(chunk + 22);
            // The sub-format's first two bytes end 26 bytes into the chunk's body, hence the size
            // test. A shorter chunk keeps 0xFFFE and is refused below as unsupported.
            if (format == 0xFFFE && size >= 26) format = u16(chunk + 32);  // extensible: sub-format
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size;
        }
        // Chunks start on even offsets, so an odd size is followed by a pad byte: size 5 advances
        // 14 bytes. If the pad is absent at the end of the file, at passes the end and the loop
        // stops.
        at += 8 + size + (size & 1);
    }
    if (!format) throw fail("no format chunk");
    if (!data) throw fail("no data chunk");
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool flt = format == 3 && bits == 32;
    if (!pcm && !flt)
        throw fail(fmt::format("unsupported encoding (format {}, {} bits)", format, bits));
    if (channels <= 0 || rate == 0) throw fail("zero channels or sample rate");

    // The clip is written only after every check has passed, so a throw leaves it as it was.
    clip.assetName = name;
    clip.channels = channels;
    clip.sampleRate = int(rate);
    const std::size_t stride = std::size_t(bits / 8);
    AudioClip::Layout layout;
    layout.format = format;
    layout.bits = bits;
    layout.dataOffset = std::size_t(data - bytes.data());
    // Rounds down to whole frames. With 11 bytes of 16-bit stereo, 11 / 2 = 5 samples, 5 / 2 = 2
    // frames, so count is 4 and the leftover bytes are never read.
    layout.count = dataSize / stride / std::size_t(channels) * std::size_t(channels);
    return layout;
}

void decodeSamples(std::span<const std::uint8_t> bytes, const AudioClip::Layout& layout,
                   std::vector<std::int16_t>& out) {
    const std::size_t stride = std::size_t(layout.bits / 8);
    const std::uint8_t* data = bytes.data() + layout.dataOffset;
    out.resize(layout.count);
    for (std::size_t i = 0; i < layout.count; ++i)
        out[i] = sampleAt(data + i * stride, layout.format, layout.bits);
}

std::span<const std::uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

}  // namespace

float AudioClip::length() const {
    if (sampleRate <= 0 || channels <= 0) return 0;
    // Either source counts samples over all channels; dividing by channels gives frames, so 88200
    // stereo samples at 44100 Hz last one second.
    const std::size_t count = encoded_.empty() ? samples.size() : layout_.count;
    return float(count / std::size_t(channels)) / float(sampleRate);
}

const std::vector<std::int16_t>& AudioClip::decoded() const {
    // A non-empty encoded_ is the only sign that decoding is still due.
    if (!encoded_.empty()) {
        auto& out = const_cast<std::vector<std::int16_t>&>(samples);
        decodeSamples(bytesOf(encoded_), layout_, out);
        // Swapping with a temporary releases the file's memory, which clear() need not do, and
        // marks the clip as decoded.
        std::string().swap(encoded_);
    }
    return samples;
}

std::shared_ptr<AudioClip> decodeWav(std::span<const std::uint8_t> bytes, const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    const AudioClip::Layout layout = readLayout(bytes, name, *clip);
    decodeSamples(bytes, layout, clip->samples);
    return clip;
}

std::shared_ptr<AudioClip> readWav(std::string bytes, const std::string& name) {
    auto clip = std::make_shared<AudioClip>();
    // The layout must be read before bytes is moved away. It stores an offset rather than a
    // pointer, so it still fits once encoded_ holds the data.
    clip->layout_ = readLayout(bytesOf(bytes), name, *clip);
    // With no samples there is nothing to decode later, so the bytes are let go and length() gives
    // 0.
    if (clip->layout_.count > 0) clip->encoded_ = std::move(bytes);
    return clip;
}

std::shared_ptr<AudioClip> loadWav(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("sound {}: cannot open the file", path.string()));
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    auto clip = decodeWav(bytes, path.string());
    // Errors carry the full path, but the finished clip is named by the stem: "sounds/hit.wav"
    // becomes "hit".
    clip->assetName = path.stem().string();
    return clip;
}

}  // namespace host::audio
