/*
 * Checks how key bindings are read from JSON and how the input state uses them. Parsing starts
 * from the defaults and replaces the actions a document names; a bad document throws from parse,
 * while loadBindings turns it into a logged error and falls back to the defaults. The input tests
 * then send key events down and up and end frames in between, to separate a fresh press from a key
 * that is merely held.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/core/log.h"
#include "host/input/input.h"
#include "host/input/key_bindings.h"
#include "support/temp_folder.h"

namespace {

using host::input::Action;
using host::input::KeyBindings;

TEST(KeyBindings, DefaultsCoverKeysAndGamepad) {
    KeyBindings b = KeyBindings::defaults();
    struct Case {
        Action action;
        const char* input;
    };
    // The names are given in mixed case on purpose, as lookups ignore it. The first entry spells
    // out Case so that the type of the list can be deduced.
    for (Case c : {Case{Action::MoveUp, "W"},
                   {Action::MoveUp, "Up"},
                   {Action::MoveLeft, "a"},
                   {Action::Click, "Space"},
                   {Action::Click, "Return"},
                   {Action::Click, "Gamepad:a"},
                   {Action::Pause, "Escape"},
                   {Action::Pause, "p"},
                   {Action::Pause, "Gamepad:start"}})
        EXPECT_TRUE(b.bound(c.action, c.input)) << c.input;
    EXPECT_FALSE(b.bound(Action::Click, "Escape"));
}

TEST(KeyBindings, AFileReplacesTheActionsItNamesOnly) {
    // The key "Action" in the file stands for Action::Click in the code.
    KeyBindings b = KeyBindings::parse(R"({"Action": ["F"], "stickDeadZone": 0.3})");
    EXPECT_TRUE(b.bound(Action::Click, "F"));
    EXPECT_FALSE(b.bound(Action::Click, "Space"));
    EXPECT_TRUE(b.bound(Action::Pause, "Escape"));
    EXPECT_FLOAT_EQ(b.stickDeadZone, 0.3f);
}

TEST(KeyBindings, BadDocumentsSayWhatIsWrong) {
    // The prefix is 11 characters long and its brace is nesting level 1. The 256th bracket is
    // therefore level 257, the first one too deep, and it stands at column 11 + 256 = 267, as
    // expected below. The string is kept in a variable because the case holds only a pointer into
    // it.
    const std::string deep =
        R"({"Action": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    struct Case {
        const char* doc;
        const char* says;
    };
    for (Case c : {Case{"{", "not valid JSON"},
                   {"[1]", "JSON object"},
                   {R"({"Jump": ["Space"]})", "unknown action \"Jump\""},
                   {R"({"Pause": "Escape"})", "\"Pause\" must list input names"},
                   {R"({"Action": ["Space", 3]})", "non-empty string"},
                   {R"({"stickDeadZone": 1.5})", "stickDeadZone"},
                   {deep.c_str(), "nested deeper than 256 levels at line 1, column 267"}}) {
        try {
            (void)KeyBindings::parse(c.doc);
            // Cut to 80 characters, as the deeply nested document would flood the test output.
            ADD_FAILURE() << "accepted " << std::string(c.doc).substr(0, 80);
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

// The folder must be declared before the path, which is built from it. The stream is a temporary,
// so the file is flushed and closed by the end of the constructor's statement.
struct TempFile {
    testing_support::TempFolder folder{"spook-bindings"};
    std::filesystem::path path = folder / "controls.json";
    explicit TempFile(const char* text) { std::ofstream(path) << text; }
};

TEST(KeyBindings, LoadingABadFileLogsAnErrorAndKeepsTheDefaults) {
    TempFile file(R"({"Action": 5})");
    host::log::Capture log;
    auto loaded = host::input::loadBindings(file.path.string());
    EXPECT_TRUE(loaded.fileFound);
    EXPECT_NE(loaded.error.find(file.path.string()), std::string::npos);
    EXPECT_NE(loaded.error.find("\"Action\""), std::string::npos);
    // The same text that is returned must also be in the log.
    EXPECT_TRUE(log.contains(loaded.error));
    EXPECT_TRUE(loaded.bindings.bound(Action::Click, "Space"));
}

TEST(KeyBindings, AMissingFileQuietlyGivesTheDefaults) {
    auto loaded = host::input::loadBindings("/nonexistent/spook_keys.json");
    EXPECT_FALSE(loaded.fileFound);
    EXPECT_TRUE(loaded.error.empty());
    EXPECT_TRUE(loaded.bindings.bound(Action::Pause, "P"));
}

TEST(Input, PressesCountOncePerKeyDownAndClearEachFrame) {
    host::input::Input in(KeyBindings::parse(R"({"Action": ["F"]})"));
    in.inputDown("f");
    in.inputDown("F");  // a repeat of the held key
    EXPECT_TRUE(in.pressed(Action::Click));
    in.endFrame();
    EXPECT_FALSE(in.pressed(Action::Click));
    EXPECT_TRUE(in.held(Action::Click));
    // The key was never released, so even in a new frame this is a repeat and not a press.
    in.inputDown("F");
    EXPECT_FALSE(in.pressed(Action::Click));
    in.inputUp("F");
    EXPECT_FALSE(in.held(Action::Click));
    // The document replaced the inputs of this action, so the default Space no longer triggers it.
    in.inputDown("Space");
    EXPECT_FALSE(in.pressed(Action::Click));
}

// A tap shorter than a frame goes down and up before any reader looks; the count keeps it.
TEST(Input, PressCountKeepsATapReleasedBeforeAnyoneLooked) {
    host::input::Input in;
    EXPECT_EQ(in.pressCount("F6"), 0u);
    in.inputDown("F6");
    in.inputUp("F6");
    in.endFrame();
    EXPECT_FALSE(in.isHeld("F6"));
    // Unlike pressed, the count survives endFrame, and it is kept per key whatever the case of the
    // name.
    EXPECT_EQ(in.pressCount("f6"), 1u);
    in.inputDown("F6");
    in.inputDown("F6");  // a repeat of the held key is no new press
    EXPECT_EQ(in.pressCount("F6"), 2u);
    EXPECT_EQ(in.pressCount("F7"), 0u);
}

}  // namespace
