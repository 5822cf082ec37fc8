// The player's settings file, settings.json in the config folder: the sound volume, the
// gamepad's rumble strength, the window's multisampling and the key bindings
// (docs/controls.md). Each member is checked on
// its own: a bad one is reported and keeps its default, the others still apply. A missing
// file gives the defaults quietly. The settings are an engine service in every run.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "host/input/key_bindings.h"

namespace app {

inline constexpr bool kMultisamplingByDefault = false;

struct PlayerSettings {
    float volume = 1;          // 0..1, scales every sound under the sound switch
    float rumbleStrength = 1;  // 0..1, scales the gamepad's motors under the vibration switch
    // 4x multisampling in the window: smoother edges, at several times the frame's cost where
    // the GL rasterises in software, so off unless asked for (docs/performance.md).
    bool multisampling = kMultisamplingByDefault;
    host::input::KeyBindings keys = host::input::KeyBindings::defaults();
};

struct LoadedSettings {
    PlayerSettings settings;
    std::vector<std::string> errors;  // one per refused member, or one for a refused file
};

// Reads the text of a settings file.
[[nodiscard]] LoadedSettings parseSettings(std::string_view text);

// Reads the file; each error is logged as "settings FILE: what; using the default ...".
[[nodiscard]] LoadedSettings loadSettings(const std::filesystem::path& file);

// Writes volume (the pause screen's control) into the file, every other member kept as it
// is, atomically; a missing file is made. A file that is there but is not a JSON object is
// the player's to mend: it is left as it is. Each failure is one error line; false then.
bool saveVolume(const std::filesystem::path& file, float volume);

}  // namespace app
