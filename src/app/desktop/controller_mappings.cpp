/*
 * SDL answers a negative number on failure, which decides whether the result carries SDL's error
 * text or the count.
 */
#include "app/desktop/controller_mappings.h"

#include <SDL.h>

namespace app::frontend {

MappingsLoad addControllerMappings(const std::string& file) {
    MappingsLoad out;
    int n = SDL_GameControllerAddMappingsFromFile(file.c_str());
    if (n < 0)
        out.error = SDL_GetError();
    else
        out.added = n;
    return out;
}

}  // namespace app::frontend
