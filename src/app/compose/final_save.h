// The save as a run ends: what the player changed since the last restart (a win too) goes to
// the record.
#pragma once

#include "host/core/engine.h"

namespace app {

// Quits the game (Bootstrap::GameQuit) and so saves; false, with a line on standard error, when the
// record could not be written (the run then ends with a non-zero exit code: the player must not
// take it for saved).
bool saveAsTheRunEnds(host::Engine& engine);

}  // namespace app
