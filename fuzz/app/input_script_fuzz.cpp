// libFuzzer target: any bytes as an input script. It is read or refused with ScriptError
// naming the line; a script that was read plays to its end without anything else happening.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/headless/input_script.h"

namespace {

struct Sink final : app::ScriptTarget {
    void stick(host::Vec2) override {}
    void tap(const std::string&, int) override {}
    void press(host::Vec2) override {}
    void release(host::Vec2) override {}
    void key(const std::string&, bool) override {}
    void minimise(bool) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    try {
        app::InputScript script = app::InputScript::parse(in, "fuzz.jsonl");
        Sink sink;
        for (double t = 0; !script.finished() && t < 1e6; t = t * 2 + 1) script.playUntil(t, sink);
        script.playUntil(1e300, sink);
    } catch (const app::ScriptError&) {
    }
    return 0;
}
