/*
 * Checks the translation of a browser's key events into the desktop's key names, and the test of
 * which names are known. The table pairs a key and code with the expected name, and a non-empty
 * name must also pass isKnownKeyName, which ties the two functions together. The last test feeds
 * that function names directly.
 */
#include "app/frontend/key_names.h"

#include <gtest/gtest.h>

#include <ostream>

namespace app::frontend {
namespace {

struct DomKey {
    const char* key;
    const char* code;
    const char* name;  // the desktop's name; "" for none
};

void PrintTo(const DomKey& k, std::ostream* os) {
    *os << k.key << "/" << k.code;
}

class DomKeyNames : public ::testing::TestWithParam<DomKey> {};

TEST_P(DomKeyNames, AreTheDesktopsNamesAndKnownToScripts) {
    const DomKey& k = GetParam();
    EXPECT_EQ(domKeyName(k.key, k.code), k.name);
    // An empty name stands for no desktop name, and isKnownKeyName refuses it.
    if (*k.name) {
        EXPECT_TRUE(isKnownKeyName(k.name));
    }
}

// Both fields matter: the code ShiftRight picks the side for Shift, while the key rules out KeyW
// when another layout types a different letter. F0 and F25 fall outside the accepted function
// keys.
INSTANTIATE_TEST_SUITE_P(
    Keys, DomKeyNames,
    ::testing::Values(DomKey{"w", "KeyW", "W"}, DomKey{"W", "KeyW", "W"},  // shift held
                      DomKey{"ц", "KeyW", ""},  // another layout's letter: not a desktop name
                      DomKey{" ", "Space", "Space"}, DomKey{"Enter", "Enter", "Return"},
                      DomKey{"Escape", "Escape", "Escape"},
                      DomKey{"ArrowLeft", "ArrowLeft", "Left"},
                      DomKey{"ArrowDown", "ArrowDown", "Down"}, DomKey{"F3", "F3", "F3"},
                      DomKey{"F11", "F11", "F11"}, DomKey{"Shift", "ShiftRight", "Right Shift"},
                      DomKey{"Control", "ControlLeft", "Left Ctrl"}, DomKey{"1", "Digit1", "1"},
                      DomKey{"Dead", "Quote", ""}, DomKey{"Unidentified", "", ""},
                      DomKey{"F0", "", ""}, DomKey{"F25", "", ""}));

TEST(KnownKeyNames, TakeAnyCaseAndGamepadButtonsButNotStrangers) {
    for (const char* name : {"space", "RETURN", "p", "Gamepad:a", "gamepad:START", "Left Shift"})
        EXPECT_TRUE(isKnownKeyName(name)) << name;
    // Left Shift with two spaces fails, so inner spacing must match exactly although case need
    // not.
    for (const char* name : {"", "Spacebar", "Gamepad:", "Gamepad:z", "F99", "Left  Shift", "ab"})
        EXPECT_FALSE(isKnownKeyName(name)) << name;
}

}  // namespace
}  // namespace app::frontend
