/*
 * Looks a name up in SDL's own tables, controller buttons after the prefix and keys otherwise.
 */
#include "app/frontend/input_names.h"

#include <SDL.h>

#include <string>

namespace app::frontend {

bool isInputName(std::string_view name) {
    constexpr std::string_view kGamepad = "Gamepad:";
    // Copied because SDL's lookups need a terminating null, which a string_view does not promise.
    const std::string text(name);
    // A bare "Gamepad:" is not longer than the prefix, so it goes to the key lookup.
    if (text.size() > kGamepad.size() &&
        SDL_strncasecmp(text.c_str(), kGamepad.data(), kGamepad.size()) == 0)
        return SDL_GameControllerGetButtonFromString(text.c_str() + kGamepad.size()) !=
               SDL_CONTROLLER_BUTTON_INVALID;
    return !text.empty() && SDL_GetKeyFromName(text.c_str()) != SDLK_UNKNOWN;
}

}  // namespace app::frontend
