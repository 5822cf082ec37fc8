// The web runner: the engine's frame loop in the page, one frame an animation frame. Real
// frame time (clamped after a stall) and the wall clock as real time; the canvas's events to
// the game's input path; hiding the tab to the social SDK; the draw list to the WebGL2
// renderer. With an input script it steps a fixed 1/60 s a frame for the headless run's
// number of frames, as the native headless runner does, writes the same trace and then
// stops stepping, telling the page (window.spook.done = the exit code).
#pragma once

#include "app/compose/command_line.h"
#include "app/web/web_audio.h"
#include "app/web/web_vibration.h"
#include "host/core/engine.h"

namespace app::web {

// The page's devices, owned by the audio and haptics services (null when there is none).
struct WebDevices {
    OpenAlMixer* mixer = nullptr;
    VibrationBackend* vibration = nullptr;
};

// Starts the loop and returns: the page runs it from then on. The engine and options must
// live as long as the page. Returns an exit code when the run cannot start
// (1: no WebGL2; 2: a bad input script or trace).
[[nodiscard]] int startWebRun(host::Engine& engine, const RunOptions& options, WebDevices devices);

}  // namespace app::web
