/*
 * Checks app::InputScript from text to played actions: parse() builds a script from a string under
 * the fixed name "input.jsonl", and playUntil sends the actions that are due to a Recording. The
 * recorded lines are then compared as one list, so a wrong order fails as surely as a missing
 * call. Rejected scripts are checked by the exact text of the ScriptError they raise.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/input_script.h"

namespace {

struct Recording : app::ScriptTarget {
    std::vector<std::string> calls;
    void stick(host::Vec2 a) override { calls.push_back("stick " + fmt(a)); }
    void tap(const std::string& n, int) override { calls.push_back("tap " + n); }
    void press(host::Vec2 p) override { calls.push_back("press " + fmt(p)); }
    void release(host::Vec2 p) override { calls.push_back("release " + fmt(p)); }
    void key(const std::string& n, bool down) override {
        calls.push_back((down ? "down " : "up ") + n);
    }
    void minimise(bool h) override { calls.push_back(h ? "minimise" : "restore"); }
    // Fractions are dropped by int(), so only whole coordinates can be told apart in the recorded
    // text.
    static std::string fmt(host::Vec2 v) {
        return std::to_string(int(v.x)) + "," + std::to_string(int(v.y));
    }
};

app::InputScript parse(const std::string& text) {
    std::istringstream in(text);
    return app::InputScript::parse(in, "input.jsonl");
}

TEST(InputScript, PlaysActionsWhenTheirTimeComesAndReleasesTappedKeysNextFrame) {
    // The lines are out of time order on purpose: the key at 0.5 stands after the stick at 1.0 and
    // must still be played first. The stick and the tap share t 1.0 and keep the order they have
    // in the text.
    auto script = parse(
        "{\"t\":1.0,\"stick\":[0,1]}\n"
        "\n"
        "{\"t\":0.5,\"key\":\"Escape\"}\n"
        "{\"t\":1.0,\"tap\":\"ScareButton\"}\n"
        "{\"t\":2,\"key\":\"W\",\"hold\":true}\n"
        "{\"t\":3,\"key\":\"W\",\"up\":true}\n"
        "{\"t\":4,\"press\":[540,1600]}\n"
        "{\"t\":4,\"release\":[540,1600]}\n"
        "{\"t\":9,\"minimise\":true}\n");
    Recording r;
    script.playUntil(0.4, r);
    EXPECT_TRUE(r.calls.empty());
    script.playUntil(0.5, r);
    // The release of Escape is expected here ahead of the stick and the tap, because a key without
    // "hold" comes up on the frame after its press.
    script.playUntil(1.0, r);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"down Escape", "up Escape", "stick 0,1",
                                                 "tap ScareButton"}));
    r.calls.clear();
    // Jumping to 100 makes everything left due at once. "hold" keeps W down until the line with
    // "up", so exactly one "up W" is expected.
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
    // Each text breaks one rule, and the message must match in full. Where the fault is on the
    // second line, the first is valid, which shows that the number follows the line and is not
    // always 1.
    std::vector<Case> cases{
        {"{\"t\":1,\"jump\":true}", "input.jsonl:1: unknown action \"jump\""},
        {"{\"t\":1,\"stick\":[0,1]}\nnot json", "input.jsonl:2: not a JSON object"},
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
    };
    for (auto& c : cases) {
        try {
            parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const app::ScriptError& e) {
            // c.message is a std::string, so the characters are compared and not two pointers.
            EXPECT_EQ(e.what(), c.message) << c.text;
        }
    }
}

TEST(InputScript, KeysAreNamedAsTheWindowNamesThem) {
    // These names cover plain keys, a name in small letters and the "Gamepad:" prefix; parse alone
    // must accept them, with nothing played.
    for (const char* name : {"Space", "escape", "W", "F6", "Left", "Return", "Gamepad:start"}) {
        std::string line = std::string("{\"t\":1,\"key\":\"") + name + "\"}";
        EXPECT_NO_THROW(parse(line)) << name;
    }
}

}  // namespace
