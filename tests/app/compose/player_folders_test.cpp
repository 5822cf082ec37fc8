/*
 * Checks how the player's data, config and state folders are worked out from environment variables
 * and an optional folder given by the caller. The variables come through a lookup function, so the
 * tests feed in made-up values. A table of environments drives the base-directory rules, and a
 * separate test covers the caller's folder overriding them.
 */
#include "app/compose/player_folders.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace {

struct FoldersCase {
    const char* name;
    std::map<std::string, std::string> env;
    const char* data;
    const char* config;
    const char* state;
};

void PrintTo(const FoldersCase& c, std::ostream* os) {
    *os << c.name;
}

class XdgFolders : public testing::TestWithParam<FoldersCase> {};

TEST_P(XdgFolders, FollowTheBaseDirectoryRules) {
    const FoldersCase& c = GetParam();
    // A variable missing from the map gives nullptr, as getenv does, while one set to empty text
    // gives a pointer to it, so the two stay distinct. The pointers belong to strings in the test
    // parameter, which outlives the call.
    app::EnvLookup env = [&c](const char* name) -> const char* {
        auto it = c.env.find(name);
        return it == c.env.end() ? nullptr : it->second.c_str();
    };
    app::PlayerFolders f = app::xdgFolders(env);
    EXPECT_EQ(f.data.string(), c.data);
    EXPECT_EQ(f.config.string(), c.config);
    EXPECT_EQ(f.state.string(), c.state);
}

// Each variable is judged on its own: with HOME at /h and XDG_STATE_HOME at /s, state becomes
// /s/spookhide while config falls back to /h/.config/spookhide. A value such as ~/state counts as
// relative, as it does not begin with a slash.
INSTANTIATE_TEST_SUITE_P(
    Env, XdgFolders,
    testing::Values(FoldersCase{"HomeOnly",
                                {{"HOME", "/home/ann"}},
                                "/home/ann/.local/share/spookhide",
                                "/home/ann/.config/spookhide",
                                "/home/ann/.local/state/spookhide"},
                    FoldersCase{"XdgVariablesWin",
                                {{"HOME", "/home/ann"},
                                 {"XDG_DATA_HOME", "/d"},
                                 {"XDG_CONFIG_HOME", "/c"},
                                 {"XDG_STATE_HOME", "/s"}},
                                "/d/spookhide",
                                "/c/spookhide",
                                "/s/spookhide"},
                    FoldersCase{"RelativeXdgPathsAreIgnored",
                                {{"HOME", "/home/ann"},
                                 {"XDG_DATA_HOME", "data"},
                                 {"XDG_CONFIG_HOME", "./c"},
                                 {"XDG_STATE_HOME", "~/state"}},
                                "/home/ann/.local/share/spookhide",
                                "/home/ann/.config/spookhide",
                                "/home/ann/.local/state/spookhide"},
                    FoldersCase{"EmptyXdgVariablesAreUnset",
                                {{"HOME", "/h"}, {"XDG_DATA_HOME", ""}, {"XDG_STATE_HOME", "/s"}},
                                "/h/.local/share/spookhide",
                                "/h/.config/spookhide",
                                "/s/spookhide"},
                    // Never a folder relative to wherever the game was started.
                    FoldersCase{"NoHomeKeepsNothing", {}, "", "", ""},
                    FoldersCase{"RelativeHomeKeepsNothing", {{"HOME", "home"}}, "", "", ""}),
    [](const testing::TestParamInfo<FoldersCase>& info) { return info.param.name; });

TEST(PlayerFolders, DataDirHoldsAllThree) {
    // Answers every name alike, so a folder taken from the environment would show up as /elsewhere
    // in the results.
    app::EnvLookup env = [](const char*) -> const char* { return "/elsewhere"; };
    app::PlayerFolders f = app::playerFolders("/tmp/run", env);
    EXPECT_EQ(f.data, "/tmp/run");
    EXPECT_EQ(f.config, "/tmp/run");
    EXPECT_EQ(f.state, "/tmp/run");
    // With no folder given the environment decides again, and spookhide is appended, which the
    // explicit folder above does not get.
    EXPECT_EQ(app::playerFolders("", env).data, "/elsewhere/spookhide");
}

}  // namespace
