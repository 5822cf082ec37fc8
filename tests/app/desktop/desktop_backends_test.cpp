#include "app/desktop/desktop_backends.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The audio service's master volume (the sound switch times the player's volume) reaches the
// device as it is.
TEST(SdlMixerBackend, TheMasterVolumeReachesTheDevice) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // no noise, no sound card needed
    app::DesktopDevices devices;
    ASSERT_TRUE(devices.mixer.init()) << devices.mixer.error();
    app::SdlMixerBackend backend(devices);
    backend.setMasterVolume(0.5f);
    EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME / 2);
    backend.setMasterVolume(0);  // sound off stays off
    EXPECT_EQ(Mix_MasterVolume(-1), 0);
}

}  // namespace
