#!/usr/bin/env bash
# Runs the headless demo (the autoplayer) of the real binary and checks its account.
# Usage: demo_e2e.sh CASE SPOOKHIDE GAME_ASSETS ROOM_ASSETS OUT_DIR
set -u
case_name=$1 bin=$2 game=$3 room=$4 out=$5
rm -rf "$out" && mkdir -p "$out"
export XDG_DATA_HOME="$out/xdg"
fail() { echo "FAIL: $*"; exit 1; }
# The flow needs the game's states; a placeholder scene has none to play.
needs_game() { grep -rq '"Bootstrap"' "$game/scenes" || { echo "SKIP: no game states"; exit 77; }; }
has() { grep -qF -- "$2" "$1" || fail "no '$2' in the account:"$'\n'"$(cat "$1")"; }

case "$case_name" in
flow)
    needs_game
    "$bin" --demo --assets "$game" --seconds 40 --data-dir "$out/data" >"$out/account.txt" 2>&1
    code=$?
    [ "$code" -eq 0 ] || fail "exit code $code:"$'\n'"$(cat "$out/account.txt")"
    a="$out/account.txt"
    # A first run: the tutorial state instead of the start screen, until the tutorial is
    # done; play runs in both.
    has "$a" "state     Loading -> Tutorial"
    grep -Eq "state     (Game|Tutorial) -> Win" "$a" || fail "no win:"$'\n'"$(cat "$a")"
    has "$a" "click     NextLevelButton"
    grep -Eq "state     (Game|Tutorial) -> Lose" "$a" || fail "no loss:"$'\n'"$(cat "$a")"
    has "$a" "click     TryAgainButton"
    has "$a" "state     Loading -> TapToStart"
    [ "$(grep -c 'scene     scene 0 loaded' "$a")" -ge 3 ] || fail "no scene reloads:"$'\n'"$(cat "$a")"
    has "$a" "quit      the game asks to quit, code 0"
    # The tutorial level, the level after it, and the one after that at the start screen.
    grep -Eq '^demo: .* levels played [2-9]' "$a" || fail "no closing summary: $(tail -n 1 "$a")"
    ;;
same_seed)
    needs_game
    "$bin" --demo --assets "$game" --seconds 40 --seed 5 >"$out/a.txt" 2>&1 || fail "first run"
    "$bin" --demo --assets "$game" --seconds 40 --seed 5 >"$out/b.txt" 2>&1 || fail "second run"
    cmp "$out/a.txt" "$out/b.txt" || fail "the accounts differ"
    ;;
keeps_saved_progress)
    needs_game
    mkdir -p "$out/tmp"
    TMPDIR="$out/tmp" "$bin" --demo --assets "$game" --seconds 40 >"$out/account.txt" 2>&1 ||
        fail "exit code $?"
    grep -q 'player record written' "$out/account.txt" || fail "the demo saved nothing"
    [ ! -e "$XDG_DATA_HOME/spookhide/prefs.json" ] || fail "the demo wrote the player's record"
    [ -z "$(ls -A "$out/tmp")" ] || fail "the temporary data folder was left behind"
    ;;
gives_up)
    # A scene with no game states: the demo waits, then says what it missed and stops.
    "$bin" --demo --assets "$room" --seconds 40 >"$out/account.txt" 2>&1
    code=$?
    [ "$code" -eq 4 ] || fail "exit code $code, expected 4"
    has "$out/account.txt" "gave up waiting for the level starts after 30 s: no game state yet"
    grep -q '^demo: 1801 frames' "$out/account.txt" || fail "did not stop when it gave up"
    ;;
*) fail "unknown case $case_name" ;;
esac
echo "PASS: $case_name"
