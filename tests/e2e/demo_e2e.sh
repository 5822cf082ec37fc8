#!/usr/bin/env bash
# Runs the autoplayer of the real binary (--demo, --autoplay) headless and checks its account.
# Usage: demo_e2e.sh CASE SPOOKHIDE GAME_ASSETS ROOM_ASSETS OUT_DIR
set -u
case_name=$1 bin=$2 game=$3 room=$4 out=$5
rm -rf "$out" && mkdir -p "$out"
export XDG_DATA_HOME="$out/xdg"
fail() { echo "FAIL: $*"; exit 1; }
# The flow needs the game's states; a placeholder scene has none to play.
needs_game() { grep -rq '"Bootstrap"' "$game/scenes" || { echo "SKIP: no game states"; exit 77; }; }
needs_classes() {
    for class in "$@"; do
        grep -rq "\"$class\"" "$game" || { echo "SKIP: the game has no $class yet"; exit 77; }
    done
}
# A level ends by the rules: people to scare, places to hide in, the win and lose checks.
needs_rules() {
    needs_game
    needs_classes PeacefulMobComponent HidePlaceComponent ScareScreen WinCheckingSystem LoseCheckSystem
}
# Winning from a fresh player record needs the tutorial's systems too: they mark the
# tutorial done, which the win rule waits for.
needs_play() {
    needs_rules
    needs_classes TutorialSystem
}
has() { grep -qF -- "$2" "$1" || fail "no '$2' in the account:"$'\n'"$(cat "$1")"; }
hasnt() { ! grep -qF -- "$2" "$1" || fail "'$2' in the account:"$'\n'"$(cat "$1")"; }
# A save is written on every restart, so on the next level and on trying again.
saved_if_restarted() {
    if grep -qE 'click +(NextLevelButton|TryAgainButton)' "$1"; then
        has "$1" "player record written"
    fi
}

case "$case_name" in
flow)
    needs_game
    "$bin" --demo --headless --assets "$game" --seconds 40 --data-dir "$out/data" \
        >"$out/account.txt" 2>&1
    code=$?
    [ "$code" -eq 0 ] || fail "exit code $code:"$'\n'"$(cat "$out/account.txt")"
    a="$out/account.txt"
    grep -qE 'state +(TapToStart -> Game|Loading -> Tutorial)' "$a" ||
        fail "the level never started:"$'\n'"$(cat "$a")"
    # A player's hands only: no debug key, and the keys are not even on.
    hasnt "$a" "key F"
    hasnt "$a" "error"
    grep -qE '^demo: [0-9]+ frames \([0-9.]+ s\), levels ended [0-9]+, levels won [0-9]+( of [0-9]+)?, final state [A-Za-z]+$' "$a" ||
        fail "no closing line: $(grep '^demo:' "$a")"
    saved_if_restarted "$a"
    ;;
wins_every_level)
    # The whole demo, as ./play runs it: every shipped level is won, then it quits.
    needs_play
    "$bin" --demo --headless --assets "$game" --data-dir "$out/data" >"$out/account.txt" 2>&1
    code=$?
    a="$out/account.txt"
    [ "$code" -eq 0 ] || fail "exit code $code:"$'\n'"$(tail -n 40 "$a")"
    has "$a" "every level won, quitting"
    has "$a" "quit      the game asks to quit, code 0"
    grep -qE '^demo: .* levels won ([0-9]+) of \1, ' "$a" || fail "closing line: $(grep '^demo:' "$a")"
    grep -qE '^  level 0.* won in ' "$a" || fail "no account of level 0:"$'\n'"$(tail -n 12 "$a")"
    hasnt "$a" "key F"
    saved_if_restarted "$a"
    # A tutorial level is played by its prompts: the frozen scare is taken by its button.
    if grep -rqE '"IsTutorial": *true' "$game/levels"; then
        has "$a" "the tutorial asks to hide"
        has "$a" "tapped TutorialEventButton as the tutorial asks"
        grep -qE '^  level [0-9]+ \(tutorial\) won in ' "$a" || fail "no tutorial won"
    fi
    ;;
wins_with_the_tutorial_done)
    # A player who has done the tutorial: the demo wins every level from the first.
    needs_rules
    mkdir -p "$out/data"
    printf '%s' '{"saveKey":"{\"CurrentLevelIndex\":0,\"IsLevelRandom\":false,\"WasTutorial\":true,\"IsVibroOn\":true,\"IsSoundOn\":true}"}' \
        >"$out/data/prefs.json"
    "$bin" --demo --headless --assets "$game" --data-dir "$out/data" >"$out/account.txt" 2>&1
    code=$?
    a="$out/account.txt"
    [ "$code" -eq 0 ] || fail "exit code $code:"$'\n'"$(tail -n 40 "$a")"
    has "$a" "every level won, quitting"
    grep -qE '^demo: .* levels won ([0-9]+) of \1, ' "$a" || fail "closing line: $(grep '^demo:' "$a")"
    hasnt "$a" "key F"
    ;;
autoplay_one_level)
    # --autoplay plays the run it is given: here the second level, once, to its end.
    needs_rules
    "$bin" --autoplay --headless --assets "$game" --level 1 --levels 1 --seconds 300 \
        --seed 3 --data-dir "$out/data" >"$out/account.txt" 2>&1
    code=$?
    a="$out/account.txt"
    [ "$code" -eq 0 ] || fail "exit code $code:"$'\n'"$(tail -n 40 "$a")"
    grep -qE '^  level 1 .*(won|lost) in [0-9.]+ s' "$a" || fail "no account of level 1:"$'\n'"$(tail -n 12 "$a")"
    has "$a" "1 level played, quitting"
    grep -qE '^autoplay: .* levels ended 1, ' "$a" || fail "closing line: $(grep '^autoplay:' "$a")"
    ;;
same_seed)
    needs_game
    "$bin" --demo --headless --assets "$game" --seconds 40 --seed 5 >"$out/a.txt" 2>&1 || fail "first run"
    "$bin" --demo --headless --assets "$game" --seconds 40 --seed 5 >"$out/b.txt" 2>&1 || fail "second run"
    cmp "$out/a.txt" "$out/b.txt" || fail "the accounts differ"
    ;;
keeps_saved_progress)
    needs_game
    mkdir -p "$out/tmp"
    TMPDIR="$out/tmp" "$bin" --demo --headless --assets "$game" --seconds 90 >"$out/account.txt" 2>&1 ||
        fail "exit code $?"
    saved_if_restarted "$out/account.txt"
    [ ! -e "$XDG_DATA_HOME/spookhide/prefs.json" ] || fail "the demo wrote the player's record"
    [ -z "$(ls -A "$out/tmp")" ] || fail "the temporary data folder was left behind"
    ;;
gives_up)
    # A scene with no game states: the demo waits, then says what it missed and stops.
    "$bin" --demo --headless --assets "$room" --seconds 40 >"$out/account.txt" 2>&1
    code=$?
    [ "$code" -eq 4 ] || fail "exit code $code, expected 4"
    has "$out/account.txt" "gave up waiting for the level starts after 30 s: no game state yet"
    grep -q '^demo: 1800 frames' "$out/account.txt" || fail "did not stop when it gave up"
    ;;
*) fail "unknown case $case_name" ;;
esac
echo "PASS: $case_name"
