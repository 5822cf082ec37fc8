/*
 * Turns a JSON settings text into lists of input names per action and answers whether a name
 * belongs to an action. loadBindings reads the file and hands its text to parse, which starts from
 * the defaults and overwrites only the entries it finds. parse reports a bad entry by throwing;
 * loadBindings catches that, so its callers get usable bindings either way.
 */
#include "host/input/key_bindings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/core/json_text.h"
#include "host/core/log.h"

namespace host::input {

namespace {

// Indexed by the value of Action, so the order must match the enum. The entry for Click is spelt
// "Action", and that is the key the settings use.
constexpr const char* kNames[kActionCount] = {"MoveUp",    "MoveDown", "MoveLeft",
                                              "MoveRight", "Action",   "Pause"};

bool sameName(std::string_view a, std::string_view b) {
    // The size test comes first because std::equal with three iterators reads as many characters
    // from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

int actionIndex(std::string_view name) {
    for (int i = 0; i < kActionCount; ++i)
        if (sameName(name, kNames[i])) return i;
    return -1;
}

}  // namespace

const char* actionName(Action a) {
    return kNames[static_cast<int>(a)];
}

KeyBindings KeyBindings::defaults() {
    KeyBindings b;
    b.inputs[int(Action::MoveUp)] = {"W", "Up", "Gamepad:dpup"};
    b.inputs[int(Action::MoveDown)] = {"S", "Down", "Gamepad:dpdown"};
    b.inputs[int(Action::MoveLeft)] = {"A", "Left", "Gamepad:dpleft"};
    b.inputs[int(Action::MoveRight)] = {"D", "Right", "Gamepad:dpright"};
    b.inputs[int(Action::Click)] = {"Space", "Return", "Gamepad:a"};
    b.inputs[int(Action::Pause)] = {"Escape", "P", "Gamepad:start"};
    return b;
}

KeyBindings KeyBindings::parse(std::string_view text) {
    nlohmann::json doc;
    std::string error;
    if (!host::json::parseBounded(text, doc, error))
        throw std::runtime_error("not valid JSON: " + error);
    if (!doc.is_object()) throw std::runtime_error("the settings must be a JSON object");
    KeyBindings b = defaults();
    for (auto& [key, value] : doc.items()) {
        // This key is matched exactly, while action names go through actionIndex and ignore case.
        if (key == "stickDeadZone") {
            // The type test must stay first: get<double> on a string would throw the JSON
            // library's own error instead of this message.
            if (!value.is_number() || value.get<double>() < 0 || value.get<double>() >= 1)
                throw std::runtime_error("stickDeadZone must be a number in [0, 1)");
            b.stickDeadZone = value.get<float>();
            continue;
        }
        int index = actionIndex(key);
        if (index < 0)
            throw std::runtime_error(
                "unknown action " + host::json::quoteText(key) +
                " (known: MoveUp, MoveDown, MoveLeft, MoveRight, Action, Pause, "
                "stickDeadZone)");
        if (!value.is_array())
            throw std::runtime_error("action " + host::json::quoteText(key) +
                                     " must list input names in an array");
        std::vector<std::string> names;
        for (auto& n : value) {
            if (!n.is_string() || n.get<std::string>().empty())
                throw std::runtime_error("action " + host::json::quoteText(key) +
                                         ": every input name must be a non-empty string");
            names.push_back(n.get<std::string>());
        }
        // Replaces the action's whole default list: ["E"] for Pause drops Escape, P and the
        // gamepad button, and an empty array leaves the action unbound.
        b.inputs[index] = std::move(names);
    }
    return b;
}

bool KeyBindings::bound(Action a, std::string_view inputName) const {
    for (const auto& n : of(a))
        if (sameName(n, inputName)) return true;
    return false;
}

LoadedBindings loadBindings(const std::string& path) {
    LoadedBindings out;
    out.bindings = KeyBindings::defaults();
    std::ifstream in(path);
    if (!in) return out;
    out.fileFound = true;
    std::stringstream text;
    text << in.rdbuf();
    try {
        // parse fills its own object, so a throw leaves the defaults set above in place.
        out.bindings = KeyBindings::parse(text.str());
    } catch (const std::exception& e) {
        out.error = "key bindings " + path + ": " + e.what() + "; using the default bindings";
        log::error(out.error);
    }
    return out;
}

}  // namespace host::input
