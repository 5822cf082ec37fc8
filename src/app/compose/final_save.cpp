/*
 * Makes the game save by quitting it, then asks both stores whether their writes succeeded.
 * GameQuit runs first, since the checks judge its result.
 */
#include "app/compose/final_save.h"

#include <cstdio>

#include "framework/bootstrap.h"
#include "host/prefs/preferences.h"
#include "level/best_stars.h"

namespace app {

bool saveAsTheRunEnds(host::Engine& engine) {
    Orvane::Bootstrap::GameQuit();
    bool ok = true;
    // A failed write of the stars gets one more try here, and only a second failure is reported.
    if (auto* stars = engine.services().find<Orvane::BestStars>();
        stars && !stars->WriteAgainIfFailed()) {
        std::fprintf(stderr,
                     "spookhide: the best stars could not be saved to %s; the stars won since "
                     "the last save are lost\n",
                     stars->store().file().c_str());
        ok = false;
    }
    const auto* prefs = engine.services().find<host::prefs::Preferences>();
    // A run without a record still returns ok, which carries a failure of the stars.
    if (!prefs || !prefs->lastWriteFailed()) return ok;
    std::fprintf(stderr,
                 "spookhide: the player record could not be saved to %s; what was "
                 "played since the last save is lost\n",
                 prefs->file().c_str());
    return false;
}

}  // namespace app
