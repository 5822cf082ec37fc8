/*
 * Turns settings text into values plus a list of complaints, and writes the volume back into the
 * same file. Loading reads the whole file, hands its text to the parser and logs what the parser
 * collected, so parsing itself touches neither disk nor log. Saving works on the raw JSON rather
 * than on the parsed settings, which is how members the parser would refuse survive a save.
 */
#include "app/compose/player_settings.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/core/json_text.h"
#include "host/core/log.h"
#include "host/prefs/atomic_file.h"

namespace app {

namespace {

// A number from 0 to 1; anything else names the member.
float fraction(const nlohmann::ordered_json& value, const std::string& name) {
    // The type test must come first, because reading a double from a string or an object would
    // throw the library's own error instead of this message. The message promises 1 as the
    // fallback, so it has to agree with the defaults of volume and rumbleStrength in
    // PlayerSettings.
    if (!value.is_number() || value.get<double>() < 0 || value.get<double>() > 1)
        throw std::runtime_error(name + " must be a number from 0 to 1, got " +
                                 host::json::quote(value) + "; using " + name + " 1");
    return value.get<float>();
}

}  // namespace

LoadedSettings parseSettings(std::string_view text) {
    LoadedSettings out;
    nlohmann::ordered_json doc;  // errors in the order the file has its members
    if (std::string error; !host::json::parseBounded(text, doc, error)) {
        out.errors.push_back("not valid JSON (" + error + "); using the defaults");
        return out;
    }
    if (!doc.is_object()) {
        out.errors.push_back("the settings must be a JSON object; using the defaults");
        return out;
    }
    for (auto& [key, value] : doc.items()) {
        // The try block sits inside the loop so that one bad member does not stop the rest. A
        // throw happens before the assignment, which leaves the default in place: volume 2 with
        // rumbleStrength 0.5 gives volume 1, strength 0.5 and one error.
        try {
            if (key == "volume") {
                out.settings.volume = fraction(value, key);
            } else if (key == "rumbleStrength") {
                out.settings.rumbleStrength = fraction(value, key);
            } else if (key == "multisampling") {
                if (!value.is_boolean())
                    throw std::runtime_error("multisampling must be true or false, got " +
                                             host::json::quote(value) + "; using multisampling " +
                                             (kMultisamplingByDefault ? "true" : "false"));
                out.settings.multisampling = value.get<bool>();
            } else if (key == "keys") {
                // The bindings parser takes text, so the member is turned back into JSON first.
                // Its exception is rethrown as a runtime_error with the member's name in front,
                // the type the outer handler catches.
                try {
                    out.settings.keys = host::input::KeyBindings::parse(value.dump());
                } catch (const std::exception& e) {
                    throw std::runtime_error(std::string("keys: ") + e.what() +
                                             "; using the default keys");
                }
            } else {
                throw std::runtime_error(
                    "unknown member " + host::json::quoteText(key) +
                    " (known: volume, rumbleStrength, multisampling, keys); ignored");
            }
        } catch (const std::runtime_error& e) {
            out.errors.push_back(e.what());
        }
    }
    return out;
}

// The value is widened to double before it is rounded: 0.35f is about 0.34999999 as a double, and
// would be written with all those digits, but 34.999999 rounds to 35 and is stored as 0.35.
bool saveVolume(const std::filesystem::path& file, float volume) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    // The stream lives only in this block, so the file is closed again before it is replaced
    // below. When it does not open, doc stays the empty object and the new file holds just the
    // volume.
    if (std::ifstream in(file); in) {
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (!host::json::parseBounded(text.str(), doc, error) || !doc.is_object()) {
            host::log::error("settings {}: not a JSON object, so the volume is not saved there",
                             file.string());
            return false;
        }
    }
    // Two decimals, as a player would write it.
    doc["volume"] = std::round(static_cast<double>(volume) * 100) / 100;
    try {
        // Passing an error code keeps create_directories from throwing; the write is tried
        // whatever it reports.
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        host::prefs::writeFileAtomically(file, doc.dump(2) + "\n");
        return true;
    } catch (const std::exception& e) {
        host::log::error("settings {}: the volume could not be saved: {}", file.string(), e.what());
        return false;
    }
}

LoadedSettings loadSettings(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) return {};
    std::stringstream text;
    text << in.rdbuf();
    LoadedSettings out = parseSettings(text.str());
    for (const std::string& e : out.errors) host::log::error("settings {}: {}", file.string(), e);
    return out;
}

}  // namespace app
