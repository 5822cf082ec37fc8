/*
 * Covers sound from file bytes to device calls. The WAV tests build files in memory and compare
 * decoding at once with reading first and decoding on demand. The source tests run an engine with
 * the audio service installed and watch the recorded sound events while stepping frames. The later
 * tests install the service with a mixer that records each call, so that volumes, looping and
 * voice changes can be checked as they reach the device.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <ostream>
#include <string>

#include "host/audio/audio_service.h"
#include "host/audio/audio_source.h"
#include "host/core/engine.h"
#include "host/core/log.h"
#include "support/temp_folder.h"
#include "support/trace_recorder.h"

using namespace host;
using namespace host::audio;

namespace {

constexpr float kFrame = 1.0f / 60;

// A minimal WAV file: header fields as given, then the data bytes.
std::vector<std::uint8_t> wav(int format, int channels, int rate, int bits,
                              std::vector<std::uint8_t> data) {
    // Numbers are copied in the machine's own byte order, so the result is a valid WAV file only
    // on a little-endian machine.
    std::vector<std::uint8_t> out;
    auto put = [&](const void* p, std::size_t n) {
        auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    put("RIFF", 4);
    // The RIFF size leaves out its own 8 byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data chunk's header make 36, plus the data.
    u32(std::uint32_t(36 + data.size()));
    put("WAVE", 4);
    put("fmt ", 4);
    u32(16);
    u16(std::uint16_t(format));
    u16(std::uint16_t(channels));
    u32(std::uint32_t(rate));
    // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
    u32(std::uint32_t(rate * channels * bits / 8));
    u16(std::uint16_t(channels * bits / 8));
    u16(std::uint16_t(bits));
    put("data", 4);
    u32(std::uint32_t(data.size()));
    put(data.data(), data.size());
    return out;
}

// The expected values pin down the conversion. Unsigned 8-bit is centred on 128, so 255 becomes
// 127 * 256 = 32512. A 24-bit sample loses its lowest byte. Floats are scaled by 32767 and cut
// towards zero, so 0.5 gives 16383, and clipping ends at -32767 rather than -32768.
TEST(Wav, DecodesPcmEncodingsToSixteenBit) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        std::vector<std::int16_t> samples;
        int channels;
    };
    // Copies the raw bytes of the floats, since that is how a 32-bit float WAV stores them.
    auto floats = [](std::vector<float> values) {
        std::vector<std::uint8_t> bytes(values.size() * 4);
        std::memcpy(bytes.data(), values.data(), bytes.size());
        return bytes;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<Case> cases{
        {"16-bit stereo", wav(1, 2, 8000, 16, {0x01, 0x00, 0xff, 0xff}), {1, -1}, 2},
        {"8-bit unsigned", wav(1, 1, 8000, 8, {128, 255}), {0, 127 << 8}, 1},
        {"24-bit keeps the top bytes", wav(1, 1, 8000, 24, {0x00, 0x34, 0x12}), {0x1234}, 1},
        {"32-bit float", wav(3, 1, 8000, 32, floats({0.5f})), {16383}, 1},
        {"float past full scale is clipped",
         wav(3, 1, 8000, 32, floats({3.f, -1e30f})),
         {32767, -32767},
         1},
        {"NaN and infinities are silence",
         wav(3, 1, 8000, 32, floats({std::numeric_limits<float>::quiet_NaN(), inf, -inf})),
         {0, 0, 0},
         1},
    };
    for (const auto& c : cases) {
        auto clip = decodeWav(c.file, "scare");
        EXPECT_EQ(clip->samples, c.samples) << c.what;
        EXPECT_EQ(clip->channels, c.channels) << c.what;
        EXPECT_EQ(clip->name(), "scare");
        // Read as a loaded asset is: the same clip once decoded, its length known before.
        auto read = readWav(std::string(c.file.begin(), c.file.end()), "scare");
        // readWav puts the decoding off, so samples stays empty while length and channels are
        // already known from the header.
        EXPECT_TRUE(read->samples.empty()) << c.what;
        EXPECT_EQ(read->length(), clip->length()) << c.what;
        EXPECT_EQ(read->channels, c.channels) << c.what;
        EXPECT_EQ(read->decoded(), c.samples) << c.what;
        // Asked again because the sample data has been decoded by now, and the length must not
        // change with it.
        EXPECT_EQ(read->length(), clip->length()) << c.what;
    }
}

TEST(Wav, LengthFollowsFramesAndRate) {
    // 16 bytes make 4 frames, as a stereo frame of 16-bit samples takes 4 bytes.
    auto clip = decodeWav(wav(1, 2, 4, 16, std::vector<std::uint8_t>(16, 0)), "x");
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);  // 4 stereo frames at 4 Hz
}

TEST(Wav, BadFilesAreNamedWithTheReason) {
    auto truncated = wav(1, 1, 8000, 16, {1, 2, 3, 4});
    // The header still promises 4 bytes of data but only 2 are left, so the data chunk runs past
    // the end of the file.
    truncated.erase(truncated.end() - 2, truncated.end());  // the last sample cut in half
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"empty", {}, "not a WAV file"},
        {"not RIFF", std::vector<std::uint8_t>(44, 'x'), "not a WAV file"},
        {"compressed", wav(2, 1, 8000, 4, {0, 0}), "unsupported encoding"},
        {"truncated data", truncated, "past the end"},
        {"no channels", wav(1, 0, 8000, 16, {0, 0}), "zero channels"},
    };
    for (const auto& c : cases) {
        // Both entry points must refuse the file. readWav may not leave the error for the later
        // decoding, where the file's name would be harder to report.
        for (bool decodeNow : {true, false}) {
            try {
                if (decodeNow)
                    decodeWav(c.file, "sounds/angry.wav");
                else
                    readWav(std::string(c.file.begin(), c.file.end()), "sounds/angry.wav");
                // Reached only when nothing was thrown. An exception of another type is not caught
                // below and fails the test as well.
                ADD_FAILURE() << c.what << ": accepted";
            } catch (const std::runtime_error& e) {
                const std::string msg = e.what();
                EXPECT_NE(msg.find("sounds/angry.wav"), std::string::npos) << msg;
                EXPECT_NE(msg.find(c.reason), std::string::npos) << c.what << ": " << msg;
            }
        }
    }
}

TEST(Wav, LoadsAFileNamedAfterItsStemAndReportsAMissingOne) {
    testing_support::TempFolder folder("spook-wav");
    auto path = folder / "Poof.wav";
    auto bytes = wav(1, 1, 8000, 16, {0, 0, 0, 0});
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before loadWav opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    EXPECT_EQ(loadWav(path)->name(), "Poof");
    std::filesystem::remove(path);
    EXPECT_THROW(loadWav(path), std::runtime_error);
}

// Members are built in declaration order, and each needs the ones before it: the service is
// installed on the engine, the recorder listens to the engine, and the source is created last.
struct AudioFixture : ::testing::Test {
    Engine engine;
    AudioService& audio = AudioService::install(engine);
    testing_support::TraceRecorder sounds{engine, "sound"};
    AudioSource* source = engine.scene().createObject("HidePlace")->addComponent<AudioSource>();

    // Static so that the tests with the recording mixer can use it too. At 100 samples a second,
    // 0.25 s becomes 25 samples.
    static std::shared_ptr<AudioClip> clip(const char* name, float seconds) {
        auto c = std::make_shared<AudioClip>();
        c->assetName = name;
        c->sampleRate = 100;
        c->samples.resize(std::size_t(seconds * 100));
        return c;
    }
};

// Stopping leaves no event of its own, so two plays give exactly two events. Each names the clip
// set at the time of its play.
TEST_F(AudioFixture, EachPlayIsRecordedWithItsClipAndObject) {
    source->setClip(clip("Scare", 0.5f));
    source->play();
    source->setClip(clip("Destroy", 0.5f));
    source->stop();
    source->play();
    ASSERT_EQ(sounds.events.size(), 2u);
    EXPECT_EQ(sounds.events[0]["clip"], "Scare");
    EXPECT_EQ(sounds.events[1]["clip"], "Destroy");
    EXPECT_EQ(sounds.events[1]["object"], "/HidePlace");
}

// Ten frames are about 0.17 s, short of the clip's 0.25 s, and twenty are about 0.33 s. With the
// time scale at zero, a clock that followed game time would never let the clip end.
TEST_F(AudioFixture, PlayingEndsAfterTheClipLengthOfRealTimeEvenWhenPaused) {
    source->setClip(clip("Angry", 0.25f));
    source->play();
    EXPECT_TRUE(source->isPlaying());
    engine.setTimeScale(0);
    for (int i = 0; i < 10; ++i) engine.step(kFrame);
    EXPECT_TRUE(source->isPlaying());
    for (int i = 0; i < 10; ++i) engine.step(kFrame);
    EXPECT_FALSE(source->isPlaying());
}

// Thirty frames last 0.5 s, five times the clip, so only looping can keep it playing. The second
// play is recorded although the first had not ended.
TEST_F(AudioFixture, PlayAgainRestartsAndLoopKeepsPlaying) {
    source->setClip(clip("Loop", 0.1f));
    source->loop = true;
    source->play();
    source->play();
    for (int i = 0; i < 30; ++i) engine.step(kFrame);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(sounds.events.size(), 2u);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, NoClipOrDisabledSourcePlaysNothing) {
    source->play();
    source->setClip(clip("Scare", 1));
    source->setEnabled(false);
    // Opened only now, so the message about the disabled source must come from the play that
    // follows and not from the one without a clip.
    log::Capture capture;
    source->play();
    EXPECT_TRUE(sounds.events.empty());
    EXPECT_TRUE(capture.contains("disabled"));
}

// The clip lasts 5 s and no frame is stepped, so the sound can only have stopped because its
// object was hidden.
TEST_F(AudioFixture, HidingTheObjectStopsItsSound) {
    source->setClip(clip("Scare", 5));
    source->play();
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, ListenerVolumeIsClampedAndReported) {
    audio.setListenerVolume(3);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 1);
    audio.setListenerVolume(-1);
    EXPECT_FLOAT_EQ(audio.listenerVolume(), 0);
    source->setClip(clip("Scare", 1));
    // A play at listener volume zero still happens and is recorded; muting does not skip it.
    source->play();
    ASSERT_EQ(sounds.events.size(), 1u);
    EXPECT_EQ(sounds.events[0]["listenerVolume"], 0.0);
}

// Like the device's channels, the simulated voices are a fixed pool: with all of them busy a
// play does not start (and says so with voice 0), and a voice that ends frees its place.
TEST(SimulatedMixerVoices, AFullPoolRefusesUntilAVoiceEnds) {
    SimulatedMixer mixer;
    AudioClip shortClip, longClip;
    shortClip.sampleRate = longClip.sampleRate = 100;
    shortClip.samples.resize(10);  // 0.1 s
    longClip.samples.resize(100);  // 1 s
    const int first = mixer.play(shortClip, 1, false);
    // Starts at 1 because the short clip already holds a voice. After the loop the pool is exactly
    // full.
    for (std::size_t i = 1; i < SimulatedMixer::kVoices; ++i)
        ASSERT_GT(mixer.play(longClip, 1, false), 0) << "voice " << i;
    EXPECT_EQ(mixer.play(longClip, 1, false), 0);
    EXPECT_TRUE(mixer.isPlaying(first));
    // 0.2 s ends the 0.1 s clip but none of the 1 s clips, so exactly one place becomes free.
    mixer.update(0.2f);
    EXPECT_FALSE(mixer.isPlaying(first));
    const int again = mixer.play(longClip, 1, false);
    // The place is reused but its number is not, so an old number kept by a caller cannot be taken
    // for the new sound.
    EXPECT_GT(again, first);
    EXPECT_TRUE(mixer.isPlaying(again));
    EXPECT_EQ(mixer.play(longClip, 1, false), 0);
}

// Without an installed service, play() has nothing to send the sound to and must leave the source
// not playing.
TEST(AudioWithoutService, SourcesStaySilent) {
    Engine engine;
    auto* s = engine.scene().createObject("Mob")->addComponent<AudioSource>();
    s->setClip(std::make_shared<AudioClip>());
    s->play();
    EXPECT_FALSE(s->isPlaying());
}

}  // namespace

// Records what reaches the device: each play, what is still playing, the master volume.
class RecordingMixer final : public Mixer {
public:
    struct Play {
        std::string clip;
        float volume;
        bool loop;
    };
    // Numbers count up from 1, so 0, the answer of a mixer that could not start the sound, is
    // never given.
    int play(const AudioClip& clip, float volume, bool loop) override {
        plays.push_back({clip.name(), volume, loop});
        playing.push_back(next);
        return next++;
    }
    // A voice leaves the list only here, as this mixer keeps no time. Even a short clip counts as
    // playing until someone stops it.
    void stop(int voice) override { std::erase(playing, voice); }
    bool isPlaying(int voice) const override {
        return std::find(playing.begin(), playing.end(), voice) != playing.end();
    }
    // Holds later changes only; the volume a sound starts with is kept in its Play record.
    void setVolume(int voice, float volume) override { volumes[voice] = volume; }
    void setMasterVolume(float volume) override { master = volume; }

    std::vector<Play> plays;
    std::vector<int> playing;
    std::map<int, float> volumes;
    float master = 1;
    int next = 1;
};

struct RecordedAudio : ::testing::Test {
    Engine engine;
    // Must be declared before audio, whose initializer writes it. Declared after it, the null
    // initializer would wipe the pointer out again.
    RecordingMixer* device = nullptr;
    AudioService& audio = [this]() -> AudioService& {
        auto mixer = std::make_unique<RecordingMixer>();
        // The raw pointer is taken before ownership moves to the service, so it is good for as
        // long as the service keeps the mixer.
        device = mixer.get();
        return AudioService::install(engine, std::move(mixer));
    }();
    std::shared_ptr<AudioClip> music = AudioFixture::clip("music_loop", 6);
};

struct VolumeCase {
    const char* name;
    float listener, player, master;
};
void PrintTo(const VolumeCase& c, std::ostream* os) {
    *os << c.name << " (listener " << c.listener << ", player " << c.player << ")";
}

class MasterVolume : public RecordedAudio, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(MasterVolume, IsTheListenerVolumeTimesThePlayersOwn) {
    audio.setPlayerVolume(GetParam().player);
    audio.setListenerVolume(GetParam().listener);
    EXPECT_FLOAT_EQ(device->master, GetParam().master);
    EXPECT_FLOAT_EQ(audio.masterVolume(), GetParam().master);
}

// The last row shows the clamp: a player volume of 2 counts as 1, giving 0.5, where the plain
// product would be 1.
INSTANTIATE_TEST_SUITE_P(Cases, MasterVolume,
                         ::testing::Values(VolumeCase{"Full", 1, 1, 1},
                                           VolumeCase{"HalfThePlayersVolume", 1, 0.5f, 0.5f},
                                           VolumeCase{"SoundOffWinsOverAnyVolume", 0, 0.8f, 0},
                                           VolumeCase{"ThePlayersVolumeIsClamped", 0.5f, 2, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RecordedAudio, TheSwitchSilencesMusicAndEffectsAtOnceAndBringsThemBack) {
    audio.setPlayerVolume(0.6f);
    audio.playMusic(music, 0.3f);
    playOneShot(*engine.scene().createObject("Button")->addComponent<AudioSource>(),
                AudioFixture::clip("click", 0.1f), 0.7f);
    audio.setListenerVolume(0);
    EXPECT_FLOAT_EQ(device->master, 0) << "in the same call, not a frame later";
    EXPECT_TRUE(audio.isMusicPlaying()) << "muted, not stopped: it goes on where it was";
    audio.setListenerVolume(1);
    // The player's 0.6 comes back without being set again, so muting must not overwrite it.
    EXPECT_FLOAT_EQ(device->master, 0.6f);
    ASSERT_EQ(device->plays.size(), 2u);
    EXPECT_EQ(device->plays[1].clip, "click");
    EXPECT_LT(device->plays[0].volume, device->plays[1].volume) << "music under the effects";
}

TEST_F(RecordedAudio, MusicLoopsAndTheSameClipPlaysOnWhileAnotherReplacesIt) {
    audio.playMusic(music, 0.3f);
    ASSERT_EQ(device->plays.size(), 1u);
    EXPECT_TRUE(device->plays[0].loop);
    const int voice = device->playing.at(0);

    // The next level's scene loads its own copy of the same file.
    auto reloaded = AudioFixture::clip("music_loop", 6);
    audio.playMusic(reloaded, 0.25f);
    EXPECT_EQ(device->plays.size(), 1u) << "never restarted";
    // Had the service not passed on the new volume, the map would have no entry for this voice and
    // the lookup would yield 0.
    EXPECT_FLOAT_EQ(device->volumes[voice], 0.25f);
    // 600 frames are 10 s, longer than the 6 s clip, so the service must not take the clip's
    // length as the end of looping music.
    for (int i = 0; i < 600; ++i) engine.step(kFrame);
    EXPECT_TRUE(audio.isMusicPlaying());

    audio.playMusic(AudioFixture::clip("other_tune", 4), 0.3f);
    EXPECT_EQ(device->plays.size(), 2u);
    EXPECT_FALSE(device->isPlaying(voice));
    // A null clip stops the music without starting anything in its place.
    audio.playMusic(nullptr, 0.3f);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_TRUE(device->playing.empty());
}

TEST_F(RecordedAudio, AOneShotPlaysBesideTheObjectsOwnSource) {
    auto* source = engine.scene().createObject("Mob")->addComponent<AudioSource>();
    source->setClip(AudioFixture::clip("angry", 1));
    source->play();
    playOneShot(*source, AudioFixture::clip("faint", 1), 0.8f);
    // A one-shot without a clip is ignored, which is why the next check still counts two plays.
    playOneShot(*source, nullptr, 0.8f);
    ASSERT_EQ(device->plays.size(), 2u);
    EXPECT_TRUE(source->isPlaying()) << "the angry shout is not cut";
}
