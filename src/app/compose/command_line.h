// The command line: every option of the program as plain values, checked before anything
// starts so a bad option costs only a message and exit code 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace app {

enum class RunMode { Auto, Headless, Windowed, CheckData };

// The longest run or moment an option may name, in seconds of frames.
inline constexpr double kMaxSeconds = 1e9;

struct RunOptions {
    RunMode mode = RunMode::Auto;  // Auto: a window when a display is present
    bool demo = false;      // the autoplayer plays every shipped level, in a fresh data folder
    bool autoplay = false;  // the autoplayer plays this run
    int levels = 0;         // with either: stop once this many levels have ended; 0: no limit
    std::uint64_t seed = 1;
    std::optional<std::int64_t> frames;  // headless length; default 600 frames (demo: 15 min)
    std::optional<double> seconds;       // headless length in seconds of frames
    std::string assetsDir;  // parsing fills it: --assets, else found beside the program
    std::string dataDir;    // empty: the XDG folders (a run without a window: a temporary one)
    std::string sceneFile;
    std::optional<int> level;  // CurrentLevelIndex before the first scene start
    std::string inputFile;
    std::string traceFile;  // "-": standard output
    std::optional<double> dumpStateAt;
    std::string dumpStateFile;  // empty: standard error
    // Window
    int windowWidth = 540;
    int windowHeight = 960;
    bool exactWindowSize = false;  // --window: as given, not fitted to the screen
    std::string screenshot;
    double screenshotAt = 0;
    bool debugKeys = false;
    bool vsync = true;
    bool stats = false;  // frame time, phases, rays and allocations when the run ends

    // Frames a headless run lasts at 1/60 s a frame.
    std::int64_t headlessFrames() const;
    bool autoplayed() const { return demo || autoplay; }
};

// Fills options from argv. Returns the exit code when parsing ends the run (0 after --help
// or --version, 2 for bad options or assets that cannot be found, with the message already
// printed), else nothing. Output files (--trace, --dump-state-to, --screenshot) are checked
// here: a missing folder, a folder in the way or no permission is a bad option.
[[nodiscard]] std::optional<int> parseCommandLine(int argc, char** argv, RunOptions& options);

}  // namespace app
