/*
 * Checks that a mappings file on disk ends up in SDL's own controller table, and that a file that
 * cannot be found is reported as an error with nothing added. The first test asks SDL itself for
 * the mapping by GUID, so the game controller subsystem must be running around it.
 */
#include "app/desktop/controller_mappings.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_folder.h"

namespace app::frontend {
namespace {

// SDL's game controller layer runs without a display; no controller needs to be attached.
class ControllerMappings : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER); }
};

TEST_F(ControllerMappings, AFileAddsItsMappingsToSdl) {
    testing_support::TempFolder folder;
    const char* guid = "03000000aaaa0000bbbb000000000000";
    std::ofstream(folder / "gamecontrollerdb.txt")
        << "# a comment line\n"
        << guid << ",Spook Test Pad,a:b0,b:b1,start:b7,leftx:a0,lefty:a1,platform:Linux,\n";
    MappingsLoad load = addControllerMappings((folder / "gamecontrollerdb.txt").string());
    EXPECT_TRUE(load.error.empty()) << load.error;
    // The comment line does not count, so the two lines written give one mapping.
    EXPECT_EQ(load.added, 1);
    // SDL allocates this string for the caller, hence the SDL_free once the name has been checked.
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Spook Test Pad"), std::string::npos);
    SDL_free(mapping);
}

TEST_F(ControllerMappings, AMissingFileIsAnError) {
    testing_support::TempFolder folder;
    MappingsLoad load = addControllerMappings((folder / "nothing.txt").string());
    EXPECT_FALSE(load.error.empty());
    EXPECT_EQ(load.added, 0);
}

}  // namespace
}  // namespace app::frontend
