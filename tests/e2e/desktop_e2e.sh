#!/usr/bin/env bash
# The game as a desktop program: the installed layout, the player's folders, the window on a
# small screen, no display, and the README's example commands.
# Usage: desktop_e2e.sh CASE SPOOKHIDE PNG_CHECK BUILD_DIR SOURCE_DIR OUT_DIR
# Exit 77 (skipped) when a tool the case needs is missing.
set -u
case_name=$1 bin=$2 check=$3 build=$4 src=$5 out=$6

fail() {
    echo "FAIL: $*"
    [ -f "$out/game.log" ] && sed 's/^/  game: /' "$out/game.log"
    exit 1
}
skip() { echo "SKIP: $*"; exit 77; }
needs() { for t in "$@"; do command -v "$t" >/dev/null || skip "$t is not installed"; done; }
# Re-runs this script under a virtual X server of the given screen, once.
under_xvfb() {
    needs xvfb-run xdotool
    if [ -z "${DESKTOP_E2E_DISPLAY:-}" ]; then
        export DESKTOP_E2E_DISPLAY=1
        exec xvfb-run -a -s "-screen 0 $1 -ac" "$0" "$case_name" "$bin" "$check" "$build" "$src" "$out"
    fi
}
window_of() {
    timeout 15 xdotool search --sync --pid "$1" --name '^Spookhide$' 2>/dev/null | head -n 1
}
# A fresh home and XDG folders under OUT, and nothing of the real ones.
fresh_folders() {
    rm -rf "$out/home" "$out/xdg" "$out/gametmp"
    mkdir -p "$out/home/.config" "$out/xdg/data" "$out/xdg/config" "$out/xdg/state" \
        "$out/xdg/cache" "$out/xdg/runtime" "$out/gametmp"
    echo "the player's own file" >"$out/home/.config/keep.txt"
    chmod 700 "$out/xdg/runtime"
    export HOME="$out/home" XDG_DATA_HOME="$out/xdg/data" XDG_CONFIG_HOME="$out/xdg/config" \
        XDG_STATE_HOME="$out/xdg/state" XDG_CACHE_HOME="$out/xdg/cache" \
        XDG_RUNTIME_DIR="$out/xdg/runtime" TMPDIR="$out/gametmp"
}
listing() { (cd "$1" && find . | sort); }
# Waits up to 30 s for the game's log (stderr, written at once) to hold the text.
log_says() {
    for _ in $(seq 300); do
        grep -qF -- "$1" "$out/game.log" 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

if [ "${DESKTOP_E2E_DISPLAY:-}" != 1 ] && [ "${DESKTOP_E2E_USER:-}" != 1 ]; then
    rm -rf "$out" && mkdir -p "$out"
fi

case "$case_name" in
install)
    # Installed into a prefix and run from another folder: the program finds its assets from
    # where it is, not from the build tree.
    cmake --install "$build" --prefix "$out/prefix" >"$out/install.log" 2>&1 ||
        fail "cmake --install: $(tail -n 5 "$out/install.log")"
    p="$out/prefix"
    [ -x "$p/bin/spookhide" ] || fail "no bin/spookhide"
    [ -f "$p/share/spookhide/scenes/index.json" ] || fail "no assets in share/spookhide"
    for size in 16 32 48 64 128 256; do
        [ -s "$p/share/icons/hicolor/${size}x${size}/apps/org.spookhide.Spookhide.png" ] ||
            fail "no ${size}x${size} icon"
    done
    [ -f "$p/share/doc/spookhide/examples/walk-and-pause.jsonl" ] || fail "no examples"
    for f in share/doc/spookhide/copyright share/doc/spookhide/changelog.gz \
        share/metainfo/org.spookhide.Spookhide.metainfo.xml share/man/man6/spookhide.6.gz; do
        [ -s "$p/$f" ] || fail "no $f"
    done
    mkdir -p "$out/elsewhere"
    cd "$out/elsewhere" || fail "no folder to run from"
    fresh_folders
    "$p/bin/spookhide" --check-data >"$out/check.log" 2>&1 || fail "--check-data: $(cat "$out/check.log")"
    grep -q '^ok: ' "$out/check.log" || fail "no check account: $(cat "$out/check.log")"
    "$p/bin/spookhide" --headless --seconds 8 --input "$p/share/doc/spookhide/examples/walk-and-pause.jsonl" \
        --trace "$out/trace.jsonl" >"$out/game.log" 2>&1 || fail "headless run, exit code $?"
    grep -q '"type":"click","object":"ClosePauseButton"' "$out/trace.jsonl" || fail "the example did not play"
    [ -z "$(ls -A "$out/elsewhere")" ] || fail "the run wrote into the working folder: $(ls -A "$out/elsewhere")"
    ;;
desktop_entry)
    needs desktop-file-validate
    f="$src/packaging/org.spookhide.Spookhide.desktop"
    desktop-file-validate "$f" >"$out/validate.log" 2>&1 || fail "desktop-file-validate: $(cat "$out/validate.log")"
    [ -s "$out/validate.log" ] && fail "desktop-file-validate has remarks: $(cat "$out/validate.log")"
    grep -qx 'Categories=Game;ActionGame;' "$f" || fail "not in the Game category"
    grep -qx 'Icon=org.spookhide.Spookhide' "$f" || fail "the icon is not the entry's own name"
    ;;
readonly_home)
    # Root may write anywhere: the game runs as nobody, so the read-only home really is one.
    if [ "$(id -u)" -eq 0 ] && [ "${DESKTOP_E2E_USER:-}" != 1 ]; then
        needs setpriv
        chown -R 65534:65534 "$out"
        export DESKTOP_E2E_USER=1
        exec setpriv --reuid=65534 --regid=65534 --clear-groups \
            "$0" "$case_name" "$bin" "$check" "$build" "$src" "$out"
    fi
    export TMPDIR="$out"  # for xvfb-run's own files
    under_xvfb 1280x1024x24
    fresh_folders
    # The settings file is read from the config folder: the pause key becomes P.
    mkdir -p "$XDG_CONFIG_HOME/spookhide"
    echo '{"volume": 0.5, "keys": {"Pause": ["P"]}}' >"$XDG_CONFIG_HOME/spookhide/settings.json"
    # A player who has done the tutorial: the level opens at the start screen.
    mkdir -p "$XDG_DATA_HOME/spookhide"
    echo '{"saveKey": "{\"WasTutorial\":true}"}' >"$XDG_DATA_HOME/spookhide/prefs.json"
    chmod -R a-w "$HOME"
    before=$(listing "$HOME")
    touch "$out/started"
    "$bin" --trace "$out/trace.jsonl" >"$out/game.log" 2>&1 &
    pid=$!
    wid=$(window_of "$pid")
    [ -n "$wid" ] || { kill "$pid"; fail "the window did not appear"; }
    # The game's own log lines say when each screen is up; a busy machine is slow to get there.
    log_says "State changed to TapToStart!" || { kill "$pid"; fail "the start screen never came"; }
    xdotool windowfocus --sync "$wid" 2>/dev/null || true
    xdotool key --window "$wid" space
    log_says "State changed to Game!" || { kill "$pid"; fail "the start key did not start the game"; }
    xdotool key --window "$wid" Escape
    sleep 0.3
    xdotool key --window "$wid" p
    sleep 1
    kill -TERM "$pid"  # as a desktop session ends a program
    wait "$pid" || fail "the game exited with status $? after SIGTERM"
    grep -q '"type":"click","object":"TapToStartButton"' "$out/trace.jsonl" || fail "the start key did not arrive"
    grep -q '"type":"click","object":"PauseButton"' "$out/trace.jsonl" || fail "P (bound in settings.json) did not pause"
    [ "$(grep -c '"type":"click","object":"PauseButton"' "$out/trace.jsonl")" -eq 1 ] ||
        fail "Escape still pauses though settings.json bound Pause to P only"
    grep -q '"type":"save"' "$out/trace.jsonl" || fail "the record was not saved when the game quit"
    [ -s "$XDG_DATA_HOME/spookhide/prefs.json" ] || fail "no record in the data folder"
    [ -s "$XDG_STATE_HOME/spookhide/analytics.jsonl" ] || fail "no analytics log in the state folder"
    [ "$(listing "$HOME")" = "$before" ] || fail "the home folder changed: $(listing "$HOME")"
    [ -z "$(ls -A "$TMPDIR")" ] || fail "left in the temporary folder: $(ls -A "$TMPDIR")"
    # The game's files are in the spookhide folders and nowhere else in data, config, state.
    others=$(cd "$out/xdg" && find data config state -newer "$out/started" -type f | grep -v '^[a-z]*/spookhide/')
    [ -z "$others" ] || fail "written outside the spookhide folders: $others"
    grep -q 'ALSA lib' "$out/game.log" && fail "the sound library's noise reached the log"
    [ "$(grep -ci 'sound' "$out/game.log")" -le 1 ] || fail "more than one line about sound"
    grep -q '^\[error\]' "$out/game.log" && fail "error lines"
    ;;
headless_leaves_folders)
    # A headless run without --data-dir works in a temporary folder and removes it.
    fresh_folders
    before=$(listing "$out/xdg")
    home_before=$(listing "$HOME")
    "$bin" --headless --seconds 8 --input "$src/examples/walk-and-pause.jsonl" >"$out/game.log" 2>&1 ||
        fail "exit code $?"
    [ "$(listing "$out/xdg")" = "$before" ] || fail "the XDG folders changed: $(listing "$out/xdg")"
    [ "$(listing "$HOME")" = "$home_before" ] || fail "the home folder changed"
    [ -z "$(ls -A "$TMPDIR")" ] || fail "the temporary folder was left behind: $(ls -A "$TMPDIR")"
    ;;
quit_keeps_switches)
    # Sound switched off in the pause screen, then the run ends with no restart: the switch
    # is in the stored record.
    printf '%s\n' '{"t":0.5,"tap":"TapToStartButton"}' '{"t":1.5,"tap":"PauseButton"}' \
        '{"t":2.0,"tap":"SoundButton"}' '{"t":2.0,"tap":"VibroButton"}' >"$out/switch.jsonl"
    mkdir -p "$out/data"  # a player who has done the tutorial: the start screen comes first
    echo '{"saveKey": "{\"WasTutorial\":true}"}' >"$out/data/prefs.json"
    "$bin" --headless --seconds 3 --data-dir "$out/data" --input "$out/switch.jsonl" >"$out/game.log" 2>&1 ||
        fail "exit code $?"
    grep -q '"IsVibroOn\\":false,\\"IsSoundOn\\":false' "$out/data/prefs.json" ||
        fail "the switches were not kept: $(cat "$out/data/prefs.json" 2>/dev/null)"
    ;;
small_screen)
    # A 1366 x 768 screen without a window manager: the window fits, portrait; F11 fills it.
    under_xvfb 1366x768x24
    fresh_folders
    "$bin" --screenshot "$out/window.png" --screenshot-at 3 >"$out/game.log" 2>&1 &
    pid=$!
    wid=$(window_of "$pid")
    [ -n "$wid" ] || { kill "$pid"; fail "the window did not appear"; }
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$wid")"
    echo "window: ${WIDTH}x${HEIGHT} at ($X, $Y)"
    [ "$Y" -ge 0 ] && [ $((Y + HEIGHT)) -le 768 ] && [ "$X" -ge 0 ] && [ $((X + WIDTH)) -le 1366 ] ||
        fail "the window ${WIDTH}x${HEIGHT} at ($X, $Y) is not on the 1366x768 screen"
    [ "$HEIGHT" -gt "$WIDTH" ] || fail "not portrait: ${WIDTH}x${HEIGHT}"
    wait "$pid" || fail "exit code $?"
    "$check" "$out/window.png" "$WIDTH" "$HEIGHT" || fail "the screenshot is not the scene at ${WIDTH}x${HEIGHT}"

    # The picture is taken well after F11 so that a busy machine still shows the full screen.
    # It shows the living room: the tutorial's small room leaves most of a landscape screen to
    # the night around it, which the picture check would take for a flat picture.
    mkdir -p "$XDG_DATA_HOME/spookhide"
    echo '{"saveKey":"{\"CurrentLevelIndex\":1,\"WasTutorial\":true}"}' \
        >"$XDG_DATA_HOME/spookhide/prefs.json"
    "$bin" --screenshot "$out/fullscreen.png" --screenshot-at 6 >"$out/game.log" 2>&1 &
    pid=$!
    wid=$(window_of "$pid")
    [ -n "$wid" ] || { kill "$pid"; fail "the window did not appear"; }
    sleep 1
    xdotool key --window "$wid" F11
    for _ in $(seq 50); do
        eval "$(xdotool getwindowgeometry --shell "$wid")"
        [ "$WIDTH" -eq 1366 ] && break
        sleep 0.1
    done
    wait "$pid" || fail "exit code $?"
    [ "$WIDTH" -eq 1366 ] && [ "$HEIGHT" -eq 768 ] || fail "F11 left the window at ${WIDTH}x${HEIGHT}"
    "$check" "$out/fullscreen.png" 1366 768 || fail "the fullscreen screenshot is not the scene"
    ;;
no_display)
    # A display that cannot be reached, and none at all: a clear line and exit code 1, quickly,
    # and the player's folders as they were (the game takes its data folder only to play).
    fresh_folders
    # (The sound library's own files in the runtime folder are not the game's.)
    before=$(for d in xdg/data xdg/config xdg/state home; do listing "$out/$d"; done)
    msg=$(DISPLAY=:97531 timeout 20 "$bin" 2>&1); code=$?
    [ "$code" -eq 1 ] || fail "unreachable display: exit code $code: $msg"
    echo "$msg" | grep -q "cannot open the display (DISPLAY=:97531)" || fail "unclear message: $msg"
    msg=$(env -u DISPLAY -u WAYLAND_DISPLAY timeout 20 "$bin" --window 540x960 2>&1); code=$?
    [ "$code" -eq 1 ] || fail "no display: exit code $code: $msg"
    echo "$msg" | grep -q "no display to open the window on" || fail "unclear message: $msg"
    echo "$msg" | grep -q -- "--headless or --demo" || fail "no way out named: $msg"
    after=$(for d in xdg/data xdg/config xdg/state home; do listing "$out/$d"; done)
    [ "$before" = "$after" ] || fail "a run without a window left files: $(diff <(echo "$before") <(echo "$after"))"
    ;;
readme_examples)
    # Every command of the README that runs without a window works as written, from the
    # source folder, with this build's program.
    cd "$src" || fail "no source folder"
    fresh_folders
    n=0
    while IFS= read -r line; do
        cmd=${line%%#*}
        case "$cmd" in *--demo*|*--headless*|*--check-data*|*--help*|*--version*) ;; *) continue ;; esac
        cmd=${cmd/build\/release\/spookhide/$bin}
        n=$((n + 1))
        eval "$cmd" >"$out/example$n.log" 2>&1 || fail "README: '$line' exited with $?: $(tail -n 5 "$out/example$n.log")"
    done < <(grep -E '^build/release/spookhide' README.md)
    [ "$n" -ge 3 ] || fail "found only $n example commands in the README"
    echo "ran $n README commands"
    ;;
*) fail "unknown case $case_name" ;;
esac
echo "PASS: $case_name"
