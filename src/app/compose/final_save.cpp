#include "app/compose/final_save.h"

#include <cstdio>

#include "framework/bootstrap.h"
#include "host/prefs/preferences.h"

namespace app {

bool saveAsTheRunEnds(host::Engine& engine) {
    Orvane::Bootstrap::GameQuit();
    const auto* prefs = engine.services().find<host::prefs::Preferences>();
    if (!prefs || !prefs->lastWriteFailed()) return true;
    std::fprintf(stderr,
                 "spookhide: the player record could not be saved to %s; what was "
                 "played since the last save is lost\n",
                 prefs->file().c_str());
    return false;
}

}  // namespace app
