/*
 * Adapts the engine's audio and haptics services to the SDL mixer and to gamepad rumble. A clip's
 * samples are wrapped in an in-memory WAV the first time its key is played, and later plays reuse
 * the loaded sound. Callers hold voice numbers rather than mixer channels, and a map from channel
 * to latest voice translates back, so a handle whose channel was taken over does nothing. The
 * audio device is opened while the backends are built, before a mixer backend is handed out.
 */
#include "app/desktop/desktop_backends.h"

#include "host/core/log.h"

namespace app {

namespace {

// Low byte first, as RIFF requires whatever the host's byte order: 0x12345678 goes out as 78 56 34
// 12.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void tag(std::vector<std::uint8_t>& out, const char* t) {
    // Byte by byte: g++ 12 misreads a range insert after reserve as an overflow.
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(t[i]));
}

}  // namespace

std::vector<std::uint8_t> wavBytes(const host::audio::AudioClip& clip) {
    std::uint16_t channels = std::uint16_t(clip.channels > 0 ? clip.channels : 1);
    auto rate = std::uint32_t(clip.sampleRate > 0 ? clip.sampleRate : 44100);
    auto dataBytes = std::uint32_t(clip.decoded().size() * 2);
    std::vector<std::uint8_t> out;
    // 44 is the header written below: 12 bytes of RIFF and WAVE, 24 of the fmt chunk, 8 of the
    // data chunk's head.
    out.reserve(44 + dataBytes);
    tag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, hence 36 rather than 44: 1000 samples
    // give 2000 data bytes and 2036 here.
    put32(out, 36 + dataBytes);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, rate);
    // Bytes per second, then bytes per sample frame: 44100 Hz stereo gives 176400 and 4.
    put32(out, rate * channels * 2);
    put16(out, std::uint16_t(channels * 2));
    put16(out, 16);
    tag(out, "data");
    put32(out, dataBytes);
    for (std::int16_t s : clip.decoded()) put16(out, std::uint16_t(s));
    return out;
}

int SdlMixerBackend::play(const host::audio::AudioClip& clip, float volume, bool loop) {
    const std::string& key = clip.assetPath.empty() ? clip.assetName : clip.assetPath;
    if (!devices_.mixer.has(key)) {
        auto bytes = wavBytes(clip);
        if (!devices_.mixer.load(key, bytes)) {
            host::log::error("sound {}: {}", key, devices_.mixer.error());
            return 0;
        }
    }
    int channel = devices_.mixer.play(key, volume, loop);
    // 0 means no voice: numbering starts at 1, so later calls with 0 match no channel.
    if (channel < 0) return 0;
    int voice = nextVoice_++;
    // Overwrites the channel's former voice: if voice 1 and then voice 2 get channel 3, stop(1)
    // finds nothing and leaves voice 2 playing.
    channelVoice_[channel] = voice;
    return voice;
}

int SdlMixerBackend::channelOf(int voice) const {
    // A channel reused by a later voice no longer belongs to the older one.
    for (const auto& [channel, v] : channelVoice_)
        if (v == voice) return channel;
    return -1;
}

void SdlMixerBackend::stop(int voice) {
    if (int c = channelOf(voice); c >= 0) devices_.mixer.stop(c);
}

bool SdlMixerBackend::isPlaying(int voice) const {
    int c = channelOf(voice);
    // Entries stay in the map after a sound ends, so the mixer must be asked as well.
    return c >= 0 && devices_.mixer.isPlaying(c);
}

void SdlMixerBackend::setVolume(int voice, float volume) {
    if (int c = channelOf(voice); c >= 0) devices_.mixer.setVolume(c, volume);
}

void SdlMixerBackend::setMasterVolume(float volume) {
    devices_.mixer.setGlobalVolume(volume);
}

void RumbleBackend::play(host::haptics::HapticType type) {
    using H = host::haptics::HapticType;
    using R = frontend::RumbleKind;
    switch (type) {
        case H::Success:
            rumble_.play(R::Success);
            break;
        case H::Failure:
            rumble_.play(R::Failure);
            break;
        case H::RigidImpact:
            rumble_.play(R::RigidImpact);
            break;
        case H::HeavyImpact:
            rumble_.play(R::HeavyImpact);
            break;
    }
}

void RumbleBackend::vibrate() {
    rumble_.play(frontend::RumbleKind::HeavyImpact);
}

PlatformBackends desktopBackends(DesktopDevices& devices) {
    PlatformBackends b;
    devices.audioOpen = devices.mixer.init();
    if (devices.audioOpen)
        b.mixer = std::make_unique<SdlMixerBackend>(devices);
    else
        host::log::error("sound is off: {}", devices.mixer.error());
    if (devices.audioOpen && devices.mixer.usingDummyDriver())
        host::log::info("no sound device ({}): the game plays silently",
                        devices.mixer.deviceError());
    // Installed whether or not audio opened.
    b.haptics = std::make_unique<RumbleBackend>(devices.rumble);
    return b;
}

}  // namespace app
