/*
 * Translates browser key events to the desktop's key names and checks whether a given name is one
 * of them. Both directions read the same tables: domKeyName() matches the first column exactly and
 * returns the second, while isKnownKeyName() compares the second in any case. A pair added to a
 * table therefore works in both, but a rule written in code has to be changed in each function.
 * Nothing here keeps state.
 */
#include "app/frontend/key_names.h"

#include <array>
#include <cctype>
#include <utility>

namespace app::frontend {

namespace {

// Named keys: the browser's key value, then the desktop's name for it.
constexpr std::array<std::pair<std::string_view, std::string_view>, 24> kNamed{{
    {"Escape", "Escape"},
    {"Enter", "Return"},
    {"Tab", "Tab"},
    {"Backspace", "Backspace"},
    {"Delete", "Delete"},
    {"Insert", "Insert"},
    {"Home", "Home"},
    {"End", "End"},
    {"PageUp", "PageUp"},
    {"PageDown", "PageDown"},
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"CapsLock", "CapsLock"},
    {"Pause", "Pause"},
    {"ContextMenu", "Menu"},
    {"PrintScreen", "PrintScreen"},
    {"ScrollLock", "ScrollLock"},
    {"NumLock", "Numlock"},
    {"Clear", "Clear"},
    {"Help", "Help"},
    {"Select", "Select"},
    {"Execute", "Execute"},
}};

// Keys with a left and a right one: the code says which.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kSided{{
    {"ShiftLeft", "Left Shift"},
    {"ShiftRight", "Right Shift"},
    {"ControlLeft", "Left Ctrl"},
    {"ControlRight", "Right Ctrl"},
    {"AltLeft", "Left Alt"},
    {"AltRight", "Right Alt"},
    {"MetaLeft", "Left GUI"},
    {"MetaRight", "Right GUI"},
}};

constexpr std::array<std::string_view, 21> kGamepadButtons{"a",
                                                           "b",
                                                           "x",
                                                           "y",
                                                           "back",
                                                           "guide",
                                                           "start",
                                                           "leftstick",
                                                           "rightstick",
                                                           "leftshoulder",
                                                           "rightshoulder",
                                                           "dpup",
                                                           "dpdown",
                                                           "dpleft",
                                                           "dpright",
                                                           "misc1",
                                                           "paddle1",
                                                           "paddle2",
                                                           "paddle3",
                                                           "paddle4",
                                                           "touchpad"};

// The casts to unsigned char are needed because tolower() is undefined for negative values, which
// a plain char can hold for bytes of 0x80 and up.
bool sameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// "F1" to "F24".
bool isFunctionKey(std::string_view name) {
    // Two or three characters leave room for one or two digits, so n cannot overflow.
    if (name.size() < 2 || name.size() > 3 || (name[0] != 'F' && name[0] != 'f')) return false;
    int n = 0;
    for (char c : name.substr(1)) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        n = n * 10 + (c - '0');
    }
    // The first digit must not be 0, so "F01" fails although its number is 1. "F24" gives 2 * 10 +
    // 4 = 24 and passes; "F25" fails.
    return name[1] != '0' && n >= 1 && n <= 24;
}

}  // namespace

// The order is code first, then space, single characters, named keys and function keys. A letter
// outside ASCII takes several bytes in UTF-8, so it matches none of these and gives an empty name.
std::string domKeyName(std::string_view key, std::string_view code) {
    // This goes by code because key is just "Shift" for both sides; "ShiftRight" gives "Right
    // Shift".
    for (auto [dom, name] : kSided)
        if (code == dom) return std::string(name);
    if (key == " ") return "Space";
    // One printable character: the desktop names letters in capitals.
    if (key.size() == 1 && std::isgraph(static_cast<unsigned char>(key[0])))
        return std::string(1, char(std::toupper(static_cast<unsigned char>(key[0]))));
    for (auto [dom, name] : kNamed)
        if (key == dom) return std::string(name);
    if (isFunctionKey(key)) return std::string(key);
    return {};
}

bool isKnownKeyName(std::string_view name) {
    constexpr std::string_view kGamepad = "Gamepad:";
    // The prefix must be followed by something: "gamepad:A" passes, while a bare "Gamepad:" falls
    // through to the key tables and fails there.
    if (name.size() > kGamepad.size() && sameText(name.substr(0, kGamepad.size()), kGamepad)) {
        for (auto button : kGamepadButtons)
            if (sameText(name.substr(kGamepad.size()), button)) return true;
        return false;
    }
    if (sameText(name, "Space") || isFunctionKey(name)) return true;
    // isgraph() leaves out the blank, so " " is not a name; that key is called "Space".
    if (name.size() == 1) return std::isgraph(static_cast<unsigned char>(name[0])) != 0;
    // Only the desktop column counts here: "left" is known, "ArrowLeft" is not.
    for (auto [dom, known] : kNamed)
        if (sameText(name, known)) return true;
    for (auto [dom, known] : kSided)
        if (sameText(name, known)) return true;
    return false;
}

}  // namespace app::frontend
