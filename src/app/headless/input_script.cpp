/*
 * Reads timed player input and plays it into a ScriptTarget. load brings the file into memory
 * under a size limit and hands it to parse, which checks one JSON object per line and builds the
 * list of actions. playUntil then walks that list with a cursor that only moves forward, so it
 * expects times that do not go back from call to call. Keys and value shapes are checked while
 * parsing, before anything is played; whether a tap's name exists is known only when the target is
 * asked.
 */
#include "app/headless/input_script.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/frontend/input_names.h"
#include "host/core/json_text.h"

namespace app {

namespace {

// A script is a few lines a second of play; anything far larger is the wrong file.
constexpr std::size_t kMaxLineBytes = 1024 * 1024;
constexpr std::size_t kMaxScriptBytes = 16 * 1024 * 1024;
// Pointer positions beyond any screen, yet finite once scaled to pixels.
constexpr float kMaxCanvasUnits = 1e6f;

// One line without its end; false at the end of the text. A line over the limit makes
// tooLong true and the rest of it is skipped.
bool readLine(std::istream& in, std::string& out, bool& tooLong) {
    out.clear();
    tooLong = false;
    // Tells a last line without a newline from the end of the text: "a\nb" gives two lines, and
    // "a\n" gives one, with no empty line after it.
    bool any = false;
    for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
        any = true;
        if (c == '\n') return true;
        // Past the limit characters are still consumed up to the newline but no longer stored, so
        // memory stays bounded.
        if (out.size() < kMaxLineBytes)
            out.push_back(char(c));
        else
            tooLong = true;
    }
    return any;
}

host::Vec2 readPair(const nlohmann::json& v, const std::string& where, const char* what,
                    float limit) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw ScriptError(where + ": \"" + what + "\" expects two numbers, got " +
                          host::json::quote(v));
    double x = v[0].get<double>(), y = v[1].get<double>();
    // Tested before the clamp, because a NaN would pass through std::clamp unchanged.
    if (!std::isfinite(x) || !std::isfinite(y))
        throw ScriptError(where + ": \"" + what + "\" expects two finite numbers, got " +
                          host::json::quote(v));
    // Clamped as doubles before narrowing, so 1e300 becomes the limit and not an infinite float.
    // With a limit of 1, [2, -0.5] gives (1, -0.5).
    return {float(std::clamp<double>(x, -limit, limit)),
            float(std::clamp<double>(y, -limit, limit))};
}

}  // namespace

InputScript InputScript::parse(std::istream& in, const std::string& sourceName) {
    InputScript script;
    script.source_ = sourceName;
    std::string text;
    int lineNo = 0;
    bool tooLong = false;
    // Points into script.actions_, whose elements move when the vector grows, so it is set anew
    // after every push_back.
    const ScriptAction* previous = nullptr;
    while (readLine(in, text, tooLong)) {
        // Blank lines count too, so the numbers in messages match the file.
        ++lineNo;
        std::string where = sourceName + ":" + std::to_string(lineNo);
        if (tooLong)
            throw ScriptError(where + ": longer than " + std::to_string(kMaxLineBytes) + " bytes");
        // The \r lets blank lines of files with CRLF ends pass as blank.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        nlohmann::json j;
        std::string error;
        if (!host::json::parseBounded(text, j, error) || !j.is_object()) {
            // The text is one line: its column is all the position there is to say.
            if (auto at = error.find("line 1, column "); at != std::string::npos)
                error.replace(at, 8, "");
            throw ScriptError(where + ": not a JSON object" +
                              (error.empty() ? std::string() : " (" + error + ")"));
        }
        // Written as !(t >= 0) so that a NaN is refused along with negative numbers.
        if (!j.contains("t") || !j["t"].is_number() || !(j["t"].get<double>() >= 0) ||
            !std::isfinite(j["t"].get<double>()))
            throw ScriptError(where + ": \"t\" must be a number of seconds, 0 or more");
        ScriptAction a;
        a.t = j["t"].get<double>();
        a.line = lineNo;
        // Equal times are allowed, and such actions play in file order.
        if (previous && a.t < previous->t)
            throw ScriptError(where + ": \"t\" " + host::json::quote(j["t"]) +
                              " is earlier than line " + std::to_string(previous->line) +
                              "'s; lines go in time order");
        int actions = 0;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const auto& v = it.value();
            // These qualify an action and are not actions themselves; "hold" and "up" are checked
            // after the loop, once the kind is known.
            if (k == "t" || k == "hold" || k == "up") continue;
            ++actions;
            if (k == "stick") {
                a.kind = ScriptAction::Kind::Stick;
                a.value = readPair(v, where, "stick", 1.0f);
            } else if (k == "press" || k == "release") {
                a.kind = k == "press" ? ScriptAction::Kind::Press : ScriptAction::Kind::Release;
                a.value = readPair(v, where, k.c_str(), kMaxCanvasUnits);
            } else if (k == "tap" || k == "key") {
                if (!v.is_string() || v.get<std::string>().empty())
                    throw ScriptError(where + ": \"" + k + "\" expects a name");
                a.kind = k == "tap" ? ScriptAction::Kind::Tap : ScriptAction::Kind::Key;
                a.name = v.get<std::string>();
                // Checked here so a misspelt key stops the script at loading instead of partway
                // through a run.
                if (a.kind == ScriptAction::Kind::Key && !frontend::isInputName(a.name))
                    throw ScriptError(where + ": unknown key " + host::json::quoteText(a.name) +
                                      " (SDL key names such as \"Space\", \"W\", \"F6\"; "
                                      "gamepad buttons as \"Gamepad:a\")");
            } else if (k == "minimise") {
                if (!v.is_boolean())
                    throw ScriptError(where + ": \"minimise\" expects true or false");
                a.kind = ScriptAction::Kind::Minimise;
                a.flag = v.get<bool>();
            } else {
                throw ScriptError(where + ": unknown action " + host::json::quoteText(k));
            }
        }
        // A line with only "t" finds 0 actions, and one with both "stick" and "tap" finds 2. In
        // the second case the later key has overwritten the kind in a, so the line must not be
        // kept.
        if (actions != 1)
            throw ScriptError(where + ": expected exactly one action, found " +
                              std::to_string(actions));
        for (const char* opt : {"hold", "up"}) {
            if (!j.contains(opt)) continue;
            // Even a false value is refused beside other actions.
            if (a.kind != ScriptAction::Kind::Key || !j[opt].is_boolean())
                throw ScriptError(where + ": \"" + opt +
                                  "\" goes with \"key\" and is true or false");
        }
        // The loop above has made sure that these are booleans if present; value() would otherwise
        // throw the JSON library's own exception instead of a ScriptError.
        a.hold = j.value("hold", false);
        a.up = j.value("up", false);
        script.actions_.push_back(std::move(a));
        previous = &script.actions_.back();
    }
    // readLine returns false both at the end and on a failed read, and only the stream's bad bit
    // tells them apart.
    if (in.bad())
        throw ScriptError("cannot read " + sourceName + " after line " + std::to_string(lineNo));
    return script;
}

InputScript InputScript::load(const std::string& path) {
    // Read here rather than through a stream, so a read error is told apart from the end.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ScriptError("cannot read the input script " + path + ": " + std::strerror(errno));
    std::string text;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal arrived before any data was read; nothing is lost, so the read is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may change errno.
            int err = errno;
            ::close(fd);
            throw ScriptError("cannot read the input script " + path + ": " + std::strerror(err));
        }
        if (n == 0) break;
        // Tested before appending, so text never grows past the limit.
        if (text.size() + std::size_t(n) > kMaxScriptBytes) {
            ::close(fd);
            throw ScriptError("the input script " + path + " is larger than " +
                              std::to_string(kMaxScriptBytes >> 20) + " MiB");
        }
        text.append(buffer, std::size_t(n));
    }
    ::close(fd);
    std::istringstream in(text);
    // The path becomes the source name, so messages start with path:line.
    return parse(in, path);
}

void InputScript::playUntil(double t, ScriptTarget& target) {
    // Releases from the previous call go out before new actions, so a key tapped again now goes up
    // before it goes down.
    for (auto& k : releaseNext_) target.key(k, false);
    releaseNext_.clear();
    // A small tolerance: frame times are sums of 1/60 s.
    while (next_ < actions_.size() && actions_[next_].t <= t + 1e-9) {
        // The cursor moves on before the target is called, so an action that throws is not played
        // again by a later call.
        const ScriptAction& a = actions_[next_++];
        switch (a.kind) {
            case ScriptAction::Kind::Stick:
                target.stick(a.value);
                break;
            case ScriptAction::Kind::Tap:
                try {
                    target.tap(a.name, a.line);
                } catch (const ScriptError& e) {
                    // Only the target knows why a tap failed, and only the script knows its file,
                    // so the two are joined here.
                    throw ScriptError(source_ + ":" + std::to_string(a.line) + ": " + e.what());
                }
                break;
            case ScriptAction::Kind::Press:
                target.press(a.value);
                break;
            case ScriptAction::Kind::Release:
                target.release(a.value);
                break;
            case ScriptAction::Kind::Minimise:
                target.minimise(a.flag);
                break;
            case ScriptAction::Kind::Key:
                // "up" is looked at first, so a line with both "up" and "hold" releases the key.
                if (a.up) {
                    target.key(a.name, false);
                } else {
                    target.key(a.name, true);
                    // A plain key stays down until the next call: with t = 4, it goes down in the
                    // first call that reaches 4 and up at the start of the one after.
                    if (!a.hold) releaseNext_.push_back(a.name);
                }
                break;
        }
    }
}

}  // namespace app
