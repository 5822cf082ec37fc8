/*
 * Reads a script of one JSON object per line into a list sorted by time, then hands the actions to
 * a ScriptTarget as the clock passes them. parse rejects a bad line with its source and number
 * before anything is played, while playUntil moves next_ forward and never back, so each action is
 * delivered at most once. It expects to be called once a frame with rising times, because a tapped
 * key is let go at the start of the following call.
 */
#include "app/input_script.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "app/frontend/input_names.h"

namespace app {

namespace {

host::Vec2 readPair(const nlohmann::json& v, const std::string& where, const char* what) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        throw ScriptError(where + ": \"" + what + "\" expects two numbers, got " + v.dump());
    return {v[0].get<float>(), v[1].get<float>()};
}

}  // namespace

InputScript InputScript::parse(std::istream& in, const std::string& sourceName) {
    InputScript script;
    std::string text;
    int lineNo = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        // Blank lines still count in lineNo, so errors match what an editor shows.
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string where = sourceName + ":" + std::to_string(lineNo);
        // With exceptions off, malformed text gives a discarded value, so it ends in the same
        // ScriptError as a line that is not an object.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) throw ScriptError(where + ": not a JSON object");
        // contains comes first because indexing a missing key on a mutable object would insert a
        // null.
        if (!j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0)
            throw ScriptError(where + ": \"t\" must be a number of seconds, 0 or more");
        ScriptAction a;
        a.t = j["t"].get<double>();
        a.line = lineNo;
        int actions = 0;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            const auto& v = it.value();
            // Keys are visited in alphabetical order, so hold comes before key; the modifiers wait
            // until the kind is known.
            if (k == "t" || k == "hold" || k == "up") continue;
            ++actions;
            if (k == "stick") {
                a.kind = ScriptAction::Kind::Stick;
                a.value = readPair(v, where, "stick");
            } else if (k == "press" || k == "release") {
                a.kind = k == "press" ? ScriptAction::Kind::Press : ScriptAction::Kind::Release;
                a.value = readPair(v, where, k.c_str());
            } else if (k == "tap" || k == "key") {
                if (!v.is_string() || v.get<std::string>().empty())
                    throw ScriptError(where + ": \"" + k + "\" expects a name");
                a.kind = k == "tap" ? ScriptAction::Kind::Tap : ScriptAction::Kind::Key;
                a.name = v.get<std::string>();
                // Key names are checked here, at load; a tap's object can only be looked up when
                // it plays.
                if (a.kind == ScriptAction::Kind::Key && !frontend::isInputName(a.name))
                    throw ScriptError(where + ": unknown key \"" + a.name +
                                      "\" (SDL key names such as \"Space\", \"W\", \"F6\"; "
                                      "gamepad buttons as \"Gamepad:a\")");
            } else if (k == "minimise") {
                if (!v.is_boolean())
                    throw ScriptError(where + ": \"minimise\" expects true or false");
                a.kind = ScriptAction::Kind::Minimise;
                a.flag = v.get<bool>();
            } else {
                throw ScriptError(where + ": unknown action \"" + k + "\"");
            }
        }
        // {"t":1} gives 0 and {"t":1,"key":"W","tap":"Door"} gives 2; both are refused.
        if (actions != 1)
            throw ScriptError(where + ": expected exactly one action, found " +
                              std::to_string(actions));
        for (const char* opt : {"hold", "up"}) {
            if (!j.contains(opt)) continue;
            if (a.kind != ScriptAction::Kind::Key || !j[opt].is_boolean())
                throw ScriptError(where + ": \"" + opt +
                                  "\" goes with \"key\" and is true or false");
        }
        a.hold = j.value("hold", false);
        a.up = j.value("up", false);
        script.actions_.push_back(std::move(a));
    }
    // Stable, so actions with equal times keep the order of their lines.
    std::stable_sort(script.actions_.begin(), script.actions_.end(),
                     [](const ScriptAction& x, const ScriptAction& y) { return x.t < y.t; });
    return script;
}

InputScript InputScript::load(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw ScriptError("cannot read the input script " + path);
    return parse(in, path);
}

void InputScript::playUntil(double t, ScriptTarget& target) {
    // Released before new actions play, so a key tapped again now goes up and then down. A key
    // tapped at 1.0 goes down in the call that reaches 1.0 and up in the next.
    for (auto& k : releaseNext_) target.key(k, false);
    releaseNext_.clear();
    // A small tolerance: frame times are sums of 1/60 s.
    while (next_ < actions_.size() && actions_[next_].t <= t + 1e-9) {
        // next_ advances before the call, so an action whose target throws is not repeated.
        const ScriptAction& a = actions_[next_++];
        switch (a.kind) {
            case ScriptAction::Kind::Stick:
                target.stick(a.value);
                break;
            case ScriptAction::Kind::Tap:
                target.tap(a.name, a.line);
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
                // up wins over hold when a line sets both.
                if (a.up) {
                    target.key(a.name, false);
                } else {
                    target.key(a.name, true);
                    if (!a.hold) releaseNext_.push_back(a.name);
                }
                break;
        }
    }
}

}  // namespace app
