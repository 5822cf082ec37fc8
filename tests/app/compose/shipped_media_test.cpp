// The shipped pictures and sounds load through the level-data store as the game asks for them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "host/audio/audio_clip.h"
#include "host/audio/register.h"
#include "host/core/engine.h"
#include "host/data/data_store.h"
#include "host/render/material.h"
#include "host/render/register.h"
#include "host/ui/register.h"
#include "host/ui/sprite.h"
#include "support/temp_folder.h"

namespace {

// Gives each test its own engine and registry but leaves the store to the test, because the
// broken-file test needs a root other than the assets folder.
class ShippedMedia : public ::testing::Test {
protected:
    ShippedMedia() {
        host::render::registerClasses(registry);
        host::audio::registerClasses(registry);
        host::ui::registerClasses(registry);
    }
    // SPOOK_SOURCE_DIR must be set before the fixture is built and name the folder that holds
    // assets.
    std::filesystem::path assets =
        std::filesystem::path(std::getenv("SPOOK_SOURCE_DIR")) / "assets";
    host::Engine engine;
    host::data::Registry registry;
};

TEST_F(ShippedMedia, APictureIsASpriteAndATextureAndASoundIsAClip) {
    host::data::DataStore store(engine, registry, assets, "assets");
    auto face = store.asset<host::ui::Sprite>("sprites/face_calm.png");
    ASSERT_TRUE(face && face->image);
    EXPECT_EQ(face->image->width, 128);
    // The untyped request must give the very object the Sprite request gave. A failed cast would
    // give null, which cannot equal the face checked above.
    EXPECT_EQ(
        std::dynamic_pointer_cast<host::render::Texture>(store.asset("sprites/face_calm.png")),
        face);
    auto clip = store.asset<host::audio::AudioClip>("sounds/scare.wav");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->length(), 0.9f, 0.01f);
}

// The music plays on for a minute before it repeats, and its end runs into its start with no
// step larger than the music takes from one sample to the next anywhere inside it.
TEST_F(ShippedMedia, TheMusicLoopsForAMinuteWithoutASeam) {
    host::data::DataStore store(engine, registry, assets, "assets");
    auto music = store.asset<host::audio::AudioClip>("sounds/music_loop.wav");
    // One channel makes neighbouring samples successive moments, which the step measure below
    // relies on.
    ASSERT_TRUE(music && music->channels == 1);
    EXPECT_GE(music->length(), 60);
    const std::vector<std::int16_t>& samples = music->decoded();
    ASSERT_GT(samples.size(), 1u);
    int largestStep = 0;
    // The subtraction is done in int, so even a step from -32768 to 32767 gives 65535 without
    // overflow.
    for (std::size_t i = 1; i < samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    // Looping puts the last sample just before the first: if the largest inner step were 900, a
    // jump of 901 here would fail.
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep);
}

TEST_F(ShippedMedia, ABrokenPictureOrSoundIsAnErrorOfThatFile) {
    testing_support::TempFolder folder("spook-media");
    const std::filesystem::path& root = folder.path();
    // Each temporary stream closes at the end of its statement, so the bytes are written out
    // before the store reads them.
    std::ofstream(root / "broken.png") << "not a picture";
    std::ofstream(root / "broken.wav") << "not a sound";
    host::data::DataStore store(engine, registry, root, "assets");
    for (const char* file : {"broken.png", "broken.wav"}) {
        try {
            store.asset(file);
            ADD_FAILURE() << file << " loaded";
        } catch (const host::data::DataLoadError& e) {
            // The message names the file under the store's label, as in assets/broken.png, though
            // the root is a temporary folder.
            EXPECT_NE(std::string(e.what()).find(std::string("assets/") + file), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
