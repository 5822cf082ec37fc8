#include "app/desktop_backends.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The player's volume sits under the game's listener volume (the sound switch).
TEST(SdlMixerBackend, ThePlayersVolumeScalesTheListenerVolume) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // no noise, no sound card needed
    app::DesktopDevices devices;
    ASSERT_TRUE(devices.mixer.init()) << devices.mixer.error();
    devices.volume = 0.5f;
    app::SdlMixerBackend backend(devices);
    backend.setMasterVolume(1);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    backend.setMasterVolume(0);  // sound off stays off
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
}

}  // namespace
