/*
 * Turns the program's arguments into a RunOptions. CLI11 writes many values straight into the
 * options, while values that must be told apart from "not given" land in locals and are copied
 * over after the parse. The parse checks each value alone through the validators; rules that join
 * several options, such as --levels with the autoplayer or a window with --headless, are checked
 * afterwards, and the run mode is settled last. An empty result means the run goes ahead; a number
 * is the exit code to leave with.
 */
#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>

#include "app/frontend/window_options.h"

#ifndef SPOOK_SOURCE_ASSETS
#define SPOOK_SOURCE_ASSETS "assets"
#endif
#ifndef SPOOK_VERSION
#define SPOOK_VERSION "0.0.0"
#endif

namespace app {

namespace {

// A whole number of at least min; CLI11's own range message prints huge bounds.
CLI::Validator atLeast(long long min) {
    // CLI11 takes an empty string from a validator as acceptance, and any other text as the error
    // to print. The text is only tested here; CLI11 converts it separately.
    return CLI::Validator(
        [min](std::string& text) -> std::string {
            long long v = 0;
            std::size_t used = 0;
            try {
                v = std::stoll(text, &used);
            } catch (const std::exception&) {
                used = 0;
            }
            // used counts the characters stoll read, so trailing text is caught: "12x" gives used
            // 2 against a size of 3. Text without a number, or a number too large for long long,
            // throws and arrives here with used 0.
            if (used == 0 || used != text.size())
                return "expected a whole number, got '" + text + "'";
            if (v < min) return "must be at least " + std::to_string(min) + ", got " + text;
            return {};
        },
        "");  // the option's type name says it
}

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
            // stod reads "inf" and "nan" as valid numbers, so the isfinite test is what keeps them
            // out; "1.5s" fails because only three of its four characters are used.
            if (used == 0 || used != text.size() || !std::isfinite(v))
                return "expected seconds, got '" + text + "'";
            if (v < 0) return "must not be negative, got " + text;
            return {};
        },
        "");
}

}  // namespace

std::int64_t RunOptions::headlessFrames() const {
    // Seconds win over a frame count. At 60 frames a second 2.5 becomes 150 frames, and 0 is
    // raised to 1 so that a run has at least one frame.
    if (seconds) return std::max<std::int64_t>(1, std::llround(*seconds * 60.0));
    // Without either option the demo gets 15 * 60 * 60 = 54000 frames, 15 minutes of frame time,
    // and other runs get 600, ten seconds.
    return frames.value_or(demo ? 15 * 60 * 60 : 600);
}

std::optional<int> parseCommandLine(int argc, char** argv, RunOptions& o) {
    CLI::App cli{"Spookhide: hide in the furniture, scare the visitors."};
    cli.set_version_flag("--version", std::string("spookhide ") + SPOOK_VERSION);
    bool headless = false, checkData = false;
    std::string window;
    std::int64_t frames = 0;
    double secs = 0, dumpAt = 0;
    int level = 0;

    cli.add_flag("--headless", headless, "Run without a window, at a fixed 1/60 s frame time");
    auto* demo = cli.add_flag("--demo", o.demo,
                              "The autoplayer plays every level once to a win, in a fresh data "
                              "folder, and prints what happened");
    auto* autoplay = cli.add_flag("--autoplay", o.autoplay,
                                  "The autoplayer plays this run and prints what happened");
    autoplay->excludes(demo);
    cli.add_option("--levels", o.levels,
                   "With --demo or --autoplay: stop once this many levels have ended")
        ->type_name("N")
        ->check(atLeast(1));
    auto* framesOpt =
        cli.add_option("--frames", frames, "Frames to run headless (default 600; the demo 15 min)")
            ->type_name("N")
            ->check(atLeast(1));
    cli.add_option("--seconds", secs, "Seconds of frames to run headless")
        ->type_name("S")
        ->check(seconds())
        ->excludes(framesOpt);
    cli.add_option("--seed", o.seed, "Seed of the random source (default 1)")
        ->type_name("N")
        ->check(atLeast(0));
    cli.add_option("--assets", o.assetsDir, "The assets folder")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    cli.add_option("--data-dir", o.dataDir,
                   "Where the player record, analytics log and settings live "
                   "(default $XDG_DATA_HOME/spookhide)")
        ->type_name("DIR");
    cli.add_option("--scene", o.sceneFile, "Scene file to play as the game scene")
        ->type_name("FILE");
    cli.add_option("--level", level, "Start at this level index (written to the player record)")
        ->type_name("K")
        ->check(atLeast(0));
    cli.add_option("--input", o.inputFile, "Timed input script, JSON lines (headless)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    cli.add_option("--trace", o.traceFile, "Write the run's events as JSON lines ('-': stdout)")
        ->type_name("FILE|-");
    cli.add_option("--dump-state", dumpAt, "Write a JSON snapshot of the scene at this time")
        ->type_name("S")
        ->check(seconds());
    cli.add_option("--dump-state-to", o.dumpStateFile, "Where the snapshot goes (default stderr)")
        ->type_name("FILE");
    cli.add_flag("--check-data", checkData,
                 "Check every scene, prefab and asset of the scene list, then exit");
    cli.add_option("--window", window, "Window size (default 540x960)")->type_name("WxH");
    auto* shot = cli.add_option("--screenshot", o.screenshot, "Write a PNG of the window and exit")
                     ->type_name("PATH");
    cli.add_option("--screenshot-at", o.screenshotAt, "Seconds after start for the screenshot")
        ->type_name("S")
        ->check(seconds())
        ->needs(shot);
    cli.add_flag("--debug-keys", o.debugKeys, "F3 debug overlay and other developer keys");
    cli.add_flag("!--no-vsync", o.vsync, "Do not wait for vertical sync");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for --help or --version also arrives as a ParseError; exit prints the text and
        // returns 0 for those. CLI11's various error codes are folded into 2, the same code the
        // later checks return.
        int code = cli.exit(e);
        return code == 0 ? 0 : 2;
    }
    auto bad = [](const std::string& text) {
        std::fprintf(stderr, "spookhide: %s\nRun with --help for more information.\n",
                     text.c_str());
        return 2;
    };
    // Run from anywhere during development: without ./assets, the source tree's folder.
    if (!cli.count("--assets") && !std::filesystem::is_directory(o.assetsDir))
        o.assetsDir = SPOOK_SOURCE_ASSETS;
    // These options go through plain locals, so a local's 0 cannot show whether the option was
    // given. Only count tells, and an option left out keeps whatever the caller's RunOptions
    // already holds.
    if (cli.count("--frames")) o.frames = frames;
    if (cli.count("--seconds")) o.seconds = secs;
    if (cli.count("--level")) o.level = level;
    if (cli.count("--dump-state")) o.dumpStateAt = dumpAt;
    if (!window.empty()) {
        auto parsed = frontend::parseWindowSize(window);
        if (!parsed.size) return bad(parsed.error);
        o.windowWidth = parsed.size->width;
        o.windowHeight = parsed.size->height;
    }
    if (cli.count("--levels") && !o.autoplayed()) return bad("--levels needs --demo or --autoplay");
    // Data checking comes first, so it wins when --headless is given too. With neither flag the
    // mode stays as the caller set it.
    if (checkData)
        o.mode = RunMode::CheckData;
    else if (headless)
        o.mode = RunMode::Headless;
    bool windowOnly = !window.empty() || !o.screenshot.empty();
    if (o.mode == RunMode::Headless && windowOnly)
        return bad("--window and --screenshot need the window; drop --headless");
    // Runs after the conflict check above, so only a mode still open becomes Windowed;
    // --check-data together with --window stays a data check.
    if (windowOnly && o.mode == RunMode::Auto) o.mode = RunMode::Windowed;
    return std::nullopt;
}

}  // namespace app
