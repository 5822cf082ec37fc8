/*
 * Turns the arguments into a RunOptions in three stages. CLI11 first parses and checks each value
 * alone, writing into the options or into locals. Then the assets folder is looked up if none was
 * named, output paths are tested, and locals are copied for the options that were given. Last,
 * combinations are checked and the run mode is chosen from all of them together. An empty result
 * lets the run start; a number is the exit code, 0 after help or version and 2 for a bad command
 * line.
 */
#include "app/compose/command_line.h"

#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/compose/asset_location.h"
#include "app/frontend/window_options.h"

#ifndef SPOOK_VERSION
#define SPOOK_VERSION "0.0.0"
#endif

namespace app {

namespace {

// A whole number of at least min; CLI11's own range message prints huge bounds.
CLI::Validator atLeast(long long min) {
    // The returned text is the verdict: empty accepts the value, anything else is printed as the
    // error. min is captured by value because the validator outlives this call.
    return CLI::Validator(
        [min](std::string& text) -> std::string {
            long long v = 0;
            std::size_t used = 0;
            try {
                v = std::stoll(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // A number must fill the whole text: "30fps" leaves used at 2 of 5 characters and is
            // refused. The catch brings text without digits and numbers beyond long long to the
            // same message.
            if (used == 0 || used != text.size())
                return "expected a whole number, got '" + text + "'";
            if (v < min) return "must be at least " + std::to_string(min) + ", got " + text;
            return {};
        },
        "");  // the option's type name says it
}

// Seconds of frames, at most kMaxSeconds, so a frame count never overflows.
CLI::Validator seconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double v = 0;
            std::size_t used = 0;
            try {
                v = std::stod(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // stod also accepts "inf" and "nan". They must go here, since a NaN would pass both
            // range tests below: comparisons with it are false.
            if (used == 0 || used != text.size() || !std::isfinite(v))
                return "expected seconds, got '" + text + "'";
            if (v < 0) return "must not be negative, got " + text;
            if (v > kMaxSeconds)
                return "must be at most " + std::to_string(std::int64_t(kMaxSeconds)) +
                       " seconds, got " + text;
            return {};
        },
        "");
}

// Any value of the seed's type: a whole number from 0 to 2^64 - 1.
CLI::Validator seedNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            auto allDigits = [](std::string_view t) {
                return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) {
                    // isdigit is undefined for negative values other than EOF, which a plain char
                    // can hold for bytes above 127, hence the cast.
                    return std::isdigit(static_cast<unsigned char>(c));
                });
            };
            // stoull would accept "-1" and wrap it to a huge seed, so signs are dealt with before
            // it is called. "-5" gets the range message, while "-x" falls through to the one about
            // whole numbers.
            if (text.size() > 1 && text[0] == '-' && allDigits(text.substr(1)))
                return "must be at least 0, got " + text;
            if (!allDigits(text)) return "expected a whole number, got '" + text + "'";
            // Only digits get this far, so the one way to fail is a value too large for 64 bits,
            // such as 18446744073709551616.
            try {
                (void)std::stoull(text);
            } catch (const std::exception&) {
                return "must be at most 18446744073709551615, got " + text;
            }
            return {};
        },
        "");
}

// Why a file cannot be written at path, or "" when it looks writable: checked before the run,
// so a typo in a folder costs a message, not a whole run.
std::string outputProblem(const std::string& path) {
    namespace fs = std::filesystem;
    // Passing ec keeps the filesystem calls from throwing; a query that fails simply counts as
    // false.
    std::error_code ec;
    fs::path file(path);
    if (fs::is_directory(file, ec)) return path + " is a folder";
    fs::path folder = file.parent_path();
    // A bare name such as "shot.png" has an empty parent path, which would not exist as a folder;
    // it means the working directory.
    if (folder.empty()) folder = ".";
    if (!fs::exists(folder, ec)) return "the folder " + folder.string() + " does not exist";
    if (!fs::is_directory(folder, ec)) return folder.string() + " is not a folder";
    // A file already there needs write permission itself; a new one needs it on the folder that
    // will hold it. strerror reads the errno left by access, so no other system call may come
    // between the two.
    if (fs::exists(file, ec) ? ::access(file.c_str(), W_OK) != 0
                             : ::access(folder.c_str(), W_OK) != 0)
        return std::strerror(errno);
    return {};
}

// Groups one blank line apart, none doubled.
class HelpFormatter : public CLI::Formatter {
public:
    std::string make_group(std::string group, bool positional,
                           std::vector<const CLI::Option*> opts) const override {
        std::string out = group + ":\n";
        for (const CLI::Option* opt : opts) out += make_option(opt, positional);
        return out;
    }
    std::string make_description(const CLI::App* app) const override {
        return CLI::Formatter::make_description(app) + "\n";
    }
    std::string make_usage(const CLI::App* app, std::string name) const override {
        return CLI::Formatter::make_usage(app, std::move(name)) + "\n";
    }
};

// Hand-written text that nothing checks against the code, so it has to be changed along with it: 2
// is what parseCommandLine returns for bad options, and 4 is what AutoplayRun::exitCode returns
// after the autoplayer gives up.
constexpr const char* kHelpFooter =
    R"(Without options the game opens its window, or runs headless (as --headless) when
neither DISPLAY nor WAYLAND_DISPLAY is set.

Keys in the window: F11 fullscreen on and off; F3 the debug overlay (frame time,
game state, navigation mesh, colliders); with --debug-keys also F5, F6 and F7.
Playing keys, the gamepad and the key bindings: docs/controls.md.

The player's files, by the XDG Base Directory rules (--data-dir puts all in DIR):
  $XDG_DATA_HOME/spookhide/prefs.json          the player record (~/.local/share)
  $XDG_DATA_HOME/spookhide/stars.json          the best stars won on each level
  $XDG_CONFIG_HOME/spookhide/settings.json     volume, rumble strength, keys (~/.config)
  $XDG_CONFIG_HOME/spookhide/gamecontrollerdb.txt   extra gamepad mappings
  $XDG_STATE_HOME/spookhide/analytics.jsonl    the analytics log (~/.local/state)
A run without a window, and the demo, keep their files in a fresh temporary folder
unless --data-dir is given. SDL_GAMECONTROLLERCONFIG_FILE names a file of gamepad
mappings too.

Exit codes: 0 done; 1 the window could not open or the run failed; 2 bad options,
assets or level data; 3 the game quit because of an error; 4 the autoplayer gave up.)";

}  // namespace

std::int64_t RunOptions::headlessFrames() const {
    // A given number of seconds takes precedence over frames. 0.5 becomes 30 frames, and 0 is
    // raised to 1, so the run is never empty.
    if (seconds) return std::max<std::int64_t>(1, std::llround(*seconds * 60.0));
    // The defaults, 54000 frames for the demo and 600 otherwise, are repeated in the help text of
    // --frames.
    return frames.value_or(demo ? 15 * 60 * 60 : 600);
}

// The caller passes o with its defaults already in place, and options left out mostly keep them.
// When a number comes back, o may be half filled, so it should not be used to start a run.
std::optional<int> parseCommandLine(int argc, char** argv, RunOptions& o) {
    CLI::App cli{"Spookhide: hide in the furniture, scare the visitors.", "spookhide"};
    auto formatter = std::make_shared<HelpFormatter>();
    formatter->column_width(24);
    cli.formatter(formatter);
    cli.set_version_flag("--version", std::string("spookhide ") + SPOOK_VERSION,
                         "Print the version and exit");
    cli.set_help_flag("-h,--help", "Print this help and exit");
    cli.footer(kHelpFooter);
    bool headless = false, checkData = false, noVsync = false;
    std::string window;
    std::int64_t frames = 0;
    double secs = 0, dumpAt = 0;
    int level = 0;

    // The placeholder alone: no "Excludes:", "Needs:" or validator names after it.
    auto value = [](CLI::Option* opt, const char* placeholder) {
        // Hands the option back, so that check, needs, excludes and group can be chained onto the
        // call.
        return opt->type_name(placeholder)->option_text(placeholder);
    };
    const char* game = "Game";
    value(cli.add_option("--assets", o.assetsDir,
                         "Read the game's data from DIR\n(default: the folder installed with "
                         "the program)"),
          "DIR")
        ->check(CLI::Validator(CLI::ExistingDirectory).description(""))
        ->group(game);
    value(cli.add_option("--data-dir", o.dataDir,
                         "Keep the player record, settings.json and the analytics log\nin DIR "
                         "instead of the folders listed below"),
          "DIR")
        ->group(game);
    value(cli.add_option("--scene", o.sceneFile,
                         "Play this scene file (in the assets folder) as the game scene"),
          "FILE")
        ->group(game);
    value(cli.add_option("--level", level,
                         "Start at level index K (written to the player record first)"),
          "K")
        ->check(atLeast(0))
        ->group(game);
    value(cli.add_option("--seed", o.seed, "Seed of the random source (default 1)"), "N")
        ->check(seedNumber())
        ->group(game);
    value(cli.add_option("--trace", o.traceFile,
                         "Write the run's events to FILE as JSON lines ('-': standard\noutput; "
                         "format in docs/trace.md)"),
          "FILE|-")
        ->group(game);
    cli.add_flag("--check-data", checkData,
                 "Check every scene, prefab and asset of the scene list, then exit")
        ->group(game);

    const char* win = "Window";
    value(cli.add_option("--window", window,
                         "Open the window at exactly this size (default: 540x960,\nmade "
                         "smaller to fit the screen, keeping its shape)"),
          "WxH")
        ->group(win);
    // The option is kept because --screenshot-at needs it: CLI11 refuses a time given without a
    // picture to take.
    auto* shot = value(cli.add_option("--screenshot", o.screenshot,
                                      "Write a PNG of the window at --screenshot-at, then quit"),
                       "FILE")
                     ->group(win);
    value(cli.add_option("--screenshot-at", o.screenshotAt,
                         "Seconds of wall clock before the screenshot (default 0:\nthe first "
                         "frame); needs --screenshot"),
          "S")
        ->check(seconds())
        ->needs(shot)
        ->group(win);
    cli.add_flag("--no-vsync", noVsync,
                 "Draw as fast as possible instead of waiting for the display")
        ->group(win);
    cli.add_flag("--debug-keys", o.debugKeys,
                 "Enable the developer keys: F5 reloads the scene, F6 wins and\nF7 loses the "
                 "level in play")
        ->group(win);

    const char* run = "Headless (each of these runs without a window)";
    cli.add_flag("--headless", headless, "Run at a fixed 1/60 s frame time, then print a summary")
        ->group(run);
    cli.add_flag("--stats", o.stats,
                 "When the run ends, print the simulated frame time (median, p95,\np99, max), "
                 "the time of each engine phase, rays cast and heap\nallocations a frame "
                 "(the window prints them too)")
        ->group(run);
    // Kept so that --seconds can exclude it; giving both lengths is a parse error.
    auto* framesOpt = value(cli.add_option("--frames", frames,
                                           "Frames to run (default 600; the demo 54000, 15 min)"),
                            "N")
                          ->check(atLeast(1))
                          ->group(run);
    value(cli.add_option("--seconds", secs, "Seconds of frames to run, instead of --frames"), "S")
        ->check(seconds())
        ->excludes(framesOpt)
        ->group(run);
    value(cli.add_option("--input", o.inputFile,
                         "Play this timed input script of JSON lines (headless, or in\nthe window "
                         "with --window or --screenshot; format in docs/trace.md)"),
          "FILE")
        ->check(CLI::Validator(CLI::ExistingFile).description(""))
        ->group(run);
    value(cli.add_option("--dump-state", dumpAt,
                         "Write a JSON snapshot of the scene after S seconds of frames"),
          "S")
        ->check(seconds())
        ->group(run);
    value(cli.add_option("--dump-state-to", o.dumpStateFile,
                         "Where the snapshot goes (default: standard error)"),
          "FILE")
        ->group(run);
    const char* player = "Autoplayer (plays through the same input as a player; docs/trace.md)";
    cli.add_flag("--demo", o.demo,
                 "Play every level to a win, print what happened, quit;\nwithout a "
                 "window unless --window is given")
        ->group(player);
    cli.add_flag("--autoplay", o.autoplay,
                 "Play this run (in the window, or headless with --headless,\n--frames or "
                 "--seconds) and print what happened")
        ->group(player);
    value(cli.add_option("--levels", o.levels,
                         "With --demo or --autoplay: stop once N levels have ended"),
          "N")
        ->check(atLeast(1))
        ->group(player);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and version requests also come as ParseError, and exit returns 0 for them after
        // printing. Every other CLI11 code becomes 2, as the footer promises.
        int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    // Reports problems found after the parse in one form on standard error and gives the exit code
    // to return.
    auto bad = [](const std::string& text) {
        std::fprintf(stderr, "spookhide: %s\nRun with --help for more information.\n",
                     text.c_str());
        return 2;
    };
    // Looked up only after the parse, so --help and --version work even where no assets can be
    // found. A folder named with --assets was already checked to exist by its validator.
    if (!cli.count("--assets")) {
        auto found = findAssets(programFolder());
        if (!found) return bad(missingAssetsMessage(programFolder()));
        o.assetsDir = found->string();
    }
    o.vsync = !noVsync;
    // The first entry spells out the pair type, and the braced entries after it take theirs from
    // it.
    for (auto [option, path] : {std::pair<const char*, const std::string*>{"--trace", &o.traceFile},
                                {"--dump-state-to", &o.dumpStateFile},
                                {"--screenshot", &o.screenshot}}) {
        // An empty path leaves nothing to test, and "-" is standard output for --trace, not a
        // file.
        if (path->empty() || *path == "-") continue;
        if (std::string why = outputProblem(*path); !why.empty())
            return bad(std::string(option) + ": cannot write " + *path + ": " + why);
    }
    // The locals hold 0 whether an option was left out or given as 0, so count decides. This keeps
    // "--level 0" distinct from no --level at all.
    if (cli.count("--frames")) o.frames = frames;
    if (cli.count("--seconds")) o.seconds = secs;
    if (cli.count("--level")) o.level = level;
    if (cli.count("--dump-state")) o.dumpStateAt = dumpAt;
    if (!window.empty()) {
        auto parsed = frontend::parseWindowSize(window);
        if (!parsed.size) return bad(parsed.error);
        o.windowWidth = parsed.size->width;
        o.windowHeight = parsed.size->height;
        // Set even when the size given equals the default: "--window 540x960" asks for exactly
        // that, while the default may be shrunk to fit the screen.
        o.exactWindowSize = true;
    }
    if (o.demo && o.autoplay) return bad("--demo and --autoplay do not go together");
    if (cli.count("--levels") && !o.autoplayed()) return bad("--levels needs --demo or --autoplay");
    // Options that only mean something without a window choose that run; so does the demo,
    // unless it is given a window.
    bool headlessOnly = cli.count("--frames") || cli.count("--seconds") ||
                        cli.count("--dump-state") || cli.count("--dump-state-to");
    // A screenshot counts as asking for the window, just as a size does.
    bool windowOnly = !window.empty() || !o.screenshot.empty();
    // A script plays headless unless the window is asked for (scripted screenshots).
    bool scripted = cli.count("--input") > 0;
    // --check-data wins over everything else. Otherwise "--input FILE" alone runs headless,
    // "--input FILE --window 540x960" does not, and "--frames 10 --window 540x960" becomes
    // headless here and is refused just below.
    if (checkData)
        o.mode = RunMode::CheckData;
    else if (headless || headlessOnly || ((o.demo || scripted) && !windowOnly))
        o.mode = RunMode::Headless;
    if (o.mode == RunMode::Headless && windowOnly)
        return bad(
            "--window and --screenshot need the window; they do not go with --headless, "
            "--frames, --seconds or --dump-state");
    // A mode still open becomes Windowed when something needs the window. With no such option it
    // stays Auto, leaving the choice between window and headless to be made later.
    if (windowOnly && o.mode == RunMode::Auto) o.mode = RunMode::Windowed;
    return std::nullopt;
}

}  // namespace app
