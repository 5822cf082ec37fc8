/*
 * Feeds small JSON-lines scripts to app::InputScript and checks what it plays, what it refuses and
 * how its errors read. Script text goes through parse(), which fixes the source name as
 * "input.jsonl", so expected messages can begin with that name and a line number. Playback is
 * watched through Recording, a target that turns calls into lines of text whose order can be
 * compared. Time moves only when a test calls playUntil, so one call stands for one frame. Reading
 * from disk is tested apart, because a string stream cannot produce those failures.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/headless/input_script.h"
#include "support/temp_folder.h"

namespace {

struct Recording : app::ScriptTarget {
    std::vector<std::string> calls;
    void stick(host::Vec2 a) override { calls.push_back("stick " + fmt(a)); }
    // The int is left out of the recorded text, so a comparison of calls says nothing about it.
    void tap(const std::string& n, int) override { calls.push_back("tap " + n); }
    void press(host::Vec2 p) override { calls.push_back("press " + fmt(p)); }
    void release(host::Vec2 p) override { calls.push_back("release " + fmt(p)); }
    void key(const std::string& n, bool down) override {
        calls.push_back((down ? "down " : "up ") + n);
    }
    void minimise(bool h) override { calls.push_back(h ? "minimise" : "restore"); }
    // int() cuts the fraction off towards zero: 540.0 is written "540" and 0.9 would be written
    // "0". The scripts played into a Recording therefore use whole numbers.
    static std::string fmt(host::Vec2 v) {
        return std::to_string(int(v.x)) + "," + std::to_string(int(v.y));
    }
};

app::InputScript parse(const std::string& text) {
    std::istringstream in(text);
    return app::InputScript::parse(in, "input.jsonl");
}

TEST(InputScript, PlaysActionsWhenTheirTimeComesAndReleasesTappedKeysNextFrame) {
    auto script = parse(
        "{\"t\":0.5,\"key\":\"Escape\"}\n"
        "\n"
        "{\"t\":1.0,\"stick\":[0,1]}\n"
        "{\"t\":1.0,\"tap\":\"ScareButton\"}\n"
        "{\"t\":2,\"key\":\"W\",\"hold\":true}\n"
        "{\"t\":3,\"key\":\"W\",\"up\":true}\n"
        "{\"t\":4,\"press\":[540,1600]}\n"
        "{\"t\":4,\"release\":[540,1600]}\n"
        "{\"t\":9,\"minimise\":true}\n");
    Recording r;
    // 0.4 is short of the earliest action, at 0.5, so nothing may be played yet.
    script.playUntil(0.4, r);
    EXPECT_TRUE(r.calls.empty());
    // A due time is inclusive: the two actions at t 1.0 must be played by playUntil(1.0). Escape
    // has neither "hold" nor "up", so its release is owed to the frame after its press and has to
    // come ahead of the actions due in that frame.
    script.playUntil(0.5, r);
    script.playUntil(1.0, r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"down Escape", "up Escape", "stick 0,1",
                                                 "tap ScareButton"}));
    r.calls.clear();
    // One late call catches up on everything left, in script order. W goes down through its "hold"
    // line and comes up only through its own "up" line, so no automatic release may appear.
    script.playUntil(100, r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"down W", "up W", "press 540,1600",
                                                 "release 540,1600", "minimise"}));
    EXPECT_TRUE(script.finished());
}

TEST(InputScript, BadLinesAreReportedWithTheirNumber) {
    struct Case {
        std::string text;
        std::string message;
    };
    std::vector<Case> cases{
        {"{\"t\":1,\"jump\":true}", "input.jsonl:1: unknown action \"jump\""},
        {"{\"t\":1,\"stick\":[0,1]}\nnot json",
         "input.jsonl:2: not a JSON object (parse error at column 2: syntax error while parsing "
         "value - invalid literal; last read: 'no')"},
        {"{\"stick\":[0,1]}", "input.jsonl:1: \"t\" must be a number of seconds, 0 or more"},
        {"{\"t\":-1,\"stick\":[0,1]}",
         "input.jsonl:1: \"t\" must be a number of seconds, 0 or more"},
        {"{\"t\":1,\"stick\":[0]}", "input.jsonl:1: \"stick\" expects two numbers, got [0]"},
        {"{\"t\":1,\"tap\":\"\"}", "input.jsonl:1: \"tap\" expects a name"},
        {"{\"t\":1}", "input.jsonl:1: expected exactly one action, found 0"},
        {"{\"t\":1,\"tap\":\"A\",\"key\":\"B\"}",
         "input.jsonl:1: expected exactly one action, found 2"},
        {"{\"t\":1,\"tap\":\"A\",\"hold\":true}",
         "input.jsonl:1: \"hold\" goes with \"key\" and is true or false"},
        {"{\"t\":1,\"minimise\":1}", "input.jsonl:1: \"minimise\" expects true or false"},
        {"{\"t\":1,\"key\":\"Space\"}\n{\"t\":1,\"key\":\"NotAKey\"}",
         "input.jsonl:2: unknown key \"NotAKey\" (SDL key names such as \"Space\", \"W\", "
         "\"F6\"; gamepad buttons as \"Gamepad:a\")"},
        {"{\"t\":1,\"key\":\"Gamepad:jump\"}",
         "input.jsonl:1: unknown key \"Gamepad:jump\" (SDL key names such as \"Space\", \"W\", "
         "\"F6\"; gamepad buttons as \"Gamepad:a\")"},
        {"{\"t\":2,\"stick\":[0,1]}\n\n{\"t\":1.5,\"stick\":[0,0]}",
         "input.jsonl:3: \"t\" 1.5 is earlier than line 1's; lines go in time order"},
        {"{\"t\":1,\"stick\":[1e400,0]}",
         "input.jsonl:1: not a JSON object (number overflow parsing '1e400')"},
        {"{\"t\":1,\"stick\":[\"" + std::string(100, 'x') + "\",0]}",
         "input.jsonl:1: \"stick\" expects two numbers, got "
         "[\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..."},
        {"{\"t\":0,\"stick\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "input.jsonl:1: not a JSON object (nested deeper than 256 levels at column 271)"},
        {"{\"t\":0,\"tap\":\"" + std::string(1100000, 'x') + "\"}",
         "input.jsonl:1: longer than 1048576 bytes"},
    };
    for (auto& c : cases) {
        try {
            parse(c.text);
            // Reached only when parse did not throw. The text is cut to 80 characters because two
            // of the cases run to hundreds of thousands of characters or more.
            ADD_FAILURE() << "accepted: " << c.text.substr(0, 80);
        } catch (const app::ScriptError& e) {
            EXPECT_EQ(e.what(), c.message) << c.text.substr(0, 80);
        }
    }
}

TEST(InputScript, StickAxesBeyondAFullPushAreClampedAndPositionsStayFinite) {
    auto script = parse(
        "{\"t\":0,\"stick\":[1e300,-3]}\n"
        "{\"t\":0,\"press\":[1e300,-1e300]}\n");
    // ASSERT ends the test on a wrong count, since the lines below index both actions.
    ASSERT_EQ(script.actions().size(), 2u);
    // Each axis is held to -1..1 on its own: 1e300 becomes 1 and -3 becomes -1, without scaling
    // the pair as a whole.
    EXPECT_EQ(script.actions()[0].value.x, 1.0f);
    EXPECT_EQ(script.actions()[0].value.y, -1.0f);
    // 1e300 fits a double but not a float, so a position is held to 1e6 either way instead of
    // turning infinite.
    EXPECT_EQ(script.actions()[1].value.x, 1e6f);
    EXPECT_EQ(script.actions()[1].value.y, -1e6f);
}

TEST(InputScript, ATapOnNothingNamesTheFileAndLine) {
    struct NothingToTap : Recording {
        void tap(const std::string& n, int) override {
            // The target knows only the name, not where the script asked for it. playUntil has to
            // put "input.jsonl:2: " in front and still throw a ScriptError.
            throw app::ScriptError("no active interface object named \"" + n + "\" to tap");
        }
    } target;
    auto script = parse("{\"t\":0,\"stick\":[0,1]}\n{\"t\":0.5,\"tap\":\"Gone\"}\n");
    try {
        script.playUntil(1, target);
        ADD_FAILURE() << "the tap went through";
    } catch (const app::ScriptError& e) {
        EXPECT_STREQ(e.what(), "input.jsonl:2: no active interface object named \"Gone\" to tap");
    }
}

TEST(InputScript, AFileThatCannotBeReadWholeIsAnErrorNotAnEarlyEnd) {
    testing_support::TempFolder temp("spook-script");
    struct Case {
        std::string path;
        std::string message;
    };
    // The path has to be refused in three ways: it opens but is no file, it does not exist, or it
    // never ends. /dev/zero yields bytes for ever, so load must stop at its size limit and not
    // wait for an end.
    for (const Case& c : {Case{temp.path().string(), "Is a directory"},
                          Case{(temp / "missing.jsonl").string(), "No such file or directory"},
                          Case{"/dev/zero", "is larger than 16 MiB"}}) {
        try {
            app::InputScript::load(c.path);
            ADD_FAILURE() << "loaded " << c.path;
        } catch (const app::ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
        }
    }
}

TEST(InputScript, KeysAreNamedAsTheWindowNamesThem) {
    // "escape" in small letters must pass as well, so case does not matter for that name.
    for (const char* name : {"Space", "escape", "W", "F6", "Left", "Return", "Gamepad:start"}) {
        std::string line = std::string("{\"t\":1,\"key\":\"") + name + "\"}";
        EXPECT_NO_THROW(parse(line)) << name;
    }
}

}  // namespace
