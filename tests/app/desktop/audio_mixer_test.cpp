/*
 * Runs the mixer against SDL's dummy audio driver with WAV files built in memory. Each test gets a
 * freshly initialised mixer, and those that play a sound load it under a name and then follow the
 * returned channel number, which is what stopping and the playing check take. A channel of -1
 * means that nothing was started.
 */
#include "app/desktop/audio_mixer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace app::frontend {
namespace {

// A mono 16-bit PCM WAV of the given length, a quiet square wave.
std::vector<std::uint8_t> wav(int samples) {
    // WAV numbers are little-endian, so the low byte goes first whatever the host's byte order.
    auto u32 = [](std::vector<std::uint8_t>& b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(v >> (8 * i)));
    };
    auto u16 = [](std::vector<std::uint8_t>& b, std::uint16_t v) {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(v >> 8));
    };
    std::vector<std::uint8_t> b;
    // Each sample takes two bytes, so 22050 samples make 44100 data bytes and last one second.
    const std::uint32_t rate = 22050, dataBytes = std::uint32_t(samples) * 2;
    for (char c : std::string("RIFF")) b.push_back(std::uint8_t(c));
    // The RIFF size leaves out the file's first 8 bytes: 44 header bytes less 8 is 36, plus the
    // data.
    u32(b, 36 + dataBytes);
    for (char c : std::string("WAVEfmt ")) b.push_back(std::uint8_t(c));
    u32(b, 16);
    u16(b, 1);
    u16(b, 1);
    u32(b, rate);
    u32(b, rate * 2);
    u16(b, 2);
    u16(b, 16);
    for (char c : std::string("data")) b.push_back(std::uint8_t(c));
    u32(b, dataBytes);
    // The level flips after 50 samples, a period of 100 or about 220 Hz; -2000 is stored as its
    // two's complement, 63536.
    for (int i = 0; i < samples; ++i) u16(b, std::uint16_t((i / 50) % 2 ? 2000 : -2000));
    return b;
}

class AudioMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tests must not make noise or depend on a sound card.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(mixer.init()) << mixer.error();
    }
    AudioMixer mixer;
};

TEST_F(AudioMixerTest, PlaysALoadedSoundUntilStopped) {
    ASSERT_TRUE(mixer.load("boo", wav(22050 * 2)));
    int channel = mixer.play("boo", 0.5f);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(mixer.isPlaying(channel));
    mixer.stop(channel);
    EXPECT_FALSE(mixer.isPlaying(channel));
}

TEST_F(AudioMixerTest, StopAllHaltsEveryChannel) {
    ASSERT_TRUE(mixer.load("step", wav(22050)));
    int a = mixer.play("step", 1, true);
    int b = mixer.play("step", 1, true);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    EXPECT_NE(a, b);
    mixer.stopAll();
    EXPECT_FALSE(mixer.isPlaying(a));
    EXPECT_FALSE(mixer.isPlaying(b));
}

TEST_F(AudioMixerTest, UnknownNamesAndBadChannelsAreIgnored) {
    EXPECT_EQ(mixer.play("missing"), -1);
    EXPECT_FALSE(mixer.isPlaying(-1));
    EXPECT_FALSE(mixer.isPlaying(9999));
    // This call and the next are checked just by returning without a crash.
    mixer.stop(9999);
    mixer.setVolume(-3, 2.0f);
}

TEST_F(AudioMixerTest, GarbageBytesAreRejectedWithAMessage) {
    const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_FALSE(mixer.load("junk", junk));
    EXPECT_NE(mixer.error().find("junk"), std::string::npos);
    EXPECT_FALSE(mixer.has("junk"));
}

TEST_F(AudioMixerTest, ReloadingANameWhilePlayingIsSafe) {
    ASSERT_TRUE(mixer.load("hum", wav(22050)));
    int channel = mixer.play("hum", 1, true);
    ASSERT_GE(channel, 0);
    ASSERT_TRUE(mixer.load("hum", wav(11025)));
    // Replacing the sound ends the playback that used the old data, so hearing the new data takes
    // a fresh play call.
    EXPECT_FALSE(mixer.isPlaying(channel));
    EXPECT_GE(mixer.play("hum"), 0);
}

}  // namespace
}  // namespace app::frontend
