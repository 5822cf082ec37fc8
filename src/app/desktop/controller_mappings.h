// Gamepad mappings for SDL's game controller layer, in SDL's text format (one controller a
// line, as in the community's gamecontrollerdb.txt). SDL reads the file named by the
// SDL_GAMECONTROLLERCONFIG_FILE hint itself when the window starts; adding a file through
// here reports what it gave, so a wrong path is not silently ignored. Needs the game
// controller subsystem started (the Window does).
#pragma once

#include <string>

namespace app::frontend {

struct MappingsLoad {
    int added = 0;      // mappings added or updated
    std::string error;  // set when the file could not be read
};

[[nodiscard]] MappingsLoad addControllerMappings(const std::string& file);

}  // namespace app::frontend
