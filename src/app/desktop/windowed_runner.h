// The windowed runner: the engine's frame loop on the desktop. Real frame time (clamped
// after a stall), the wall clock as real time, window input to the game's input path,
// minimise/restore to the social SDK, the draw list to the GL renderer, F3 debug overlay,
// F11 fullscreen, and --screenshot to take a picture and exit.
#pragma once

#include "app/compose/command_line.h"
#include "app/desktop/desktop_backends.h"
#include "host/core/engine.h"

namespace app {

// Expects the services composed with desktopBackends(devices) and the scene list set.
// Returns the exit code: 0, 1 when the window or GL cannot start, 3 when the game quit
// because of an error.
[[nodiscard]] int runWindowed(host::Engine& engine, const RunOptions& options,
                              DesktopDevices& devices);

}  // namespace app
