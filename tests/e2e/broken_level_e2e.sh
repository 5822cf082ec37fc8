#!/usr/bin/env bash
# The shipped assets with one designer's slip each, run as a player would run them: the check
# names it in one line and the game refuses to play it (exit 2), headless and in a window,
# instead of sitting in Loading; a record that cannot be saved at the end ends the run with
# exit 1.
#   no_levels              the level list is empty
#   tutorial_without_time  the tutorial's time limit is 0 (it was lost at 0.0 s, again and again)
#   level_cannot_start     the tutorial's room without its navigation surface (it once passed
#                          the check and then could not start)
#   arrow_without_picture  the tutorial's arrow without its picture (it once passed the check
#                          and crashed after half a second of stick in the tutorial)
#   person_without_capsule a person without a collider (play once stuck after the first scare)
#   record_not_saved       no file may grow (a full disk): the final save fails
# Usage: broken_level_e2e.sh CASE SPOOKHIDE ASSETS OUT_DIR
# Exit 77 (skipped) when a tool the case needs is missing.
set -u
case_name=$1 bin=$2 shipped=$3 out=$4
rm -rf "$out" && mkdir -p "$out/data"
fail() {
    echo "FAIL: $*"
    [ -f "$out/game.log" ] && sed 's/^/  game: /' "$out/game.log" | head -n 40
    exit 1
}
skip() { echo "SKIP: $*"; exit 77; }
assets="$out/assets"
cp -r "$shipped" "$assets"
# A record whose tutorial is not done: the first level is the one that plays.
play() { timeout 60 "$bin" --headless --assets "$assets" --data-dir "$out/data" "$@" >"$out/game.log" 2>&1; }
# The check and a run both refuse the data with exactly this line.
refused_with() {
    timeout 60 "$bin" --check-data --assets "$assets" >"$out/game.log" 2>&1; code=$?
    [ "$code" -eq 2 ] || fail "--check-data: exit code $code"
    grep -qxF -- "$1" "$out/game.log" || fail "--check-data did not say: $1"
    play --seconds 3; code=$?
    [ "$code" -eq 2 ] || fail "the run: exit code $code"
    grep -qxF -- "$1" "$out/game.log" || fail "the run did not say: $1"
    [ -e "$out/data/prefs.lock" ] && fail "a run that did not play took the data folder"
    return 0
}

case "$case_name" in
no_levels)
    sed -i '/{"prefab": "levels\//d' "$assets/config/LevelContainer.json"
    refused_with "assets/config/LevelContainer.json: LevelContainer: Levels: the list holds no level"
    ;;
tutorial_without_time)
    sed -i 's/"TimeToLose": [0-9.]*/"TimeToLose": 0/' "$assets/levels/level_00.json"
    refused_with "assets/levels/level_00.json: /Level_00 LevelComponent.TimeToLose: expected a number from 1 to 3600, got 0"
    ;;
level_cannot_start)
    # The surface's component becomes a marker no rule reads.
    sed -i '/"class": "NavigationSurface"/{N;s/"class": "NavigationSurface",\n *"fields": {[^}]*}/"class": "RouteDestinationComponent"/}' \
        "$assets/levels/level_00.json"
    grep -q NavigationSurface "$assets/levels/level_00.json" && fail "the surface is still there"
    line="assets/levels/level_00.json: /Level_00 LevelComponent: the level holds no navigation surface (NavigationSurface)"
    refused_with "$line"
    if command -v xvfb-run >/dev/null; then
        # The game's own exit code, whatever xvfb-run's clean-up says.
        timeout 60 xvfb-run -a -s "-screen 0 800x600x24" sh -c '"$0" "$@"; echo $? >"'"$out"'/code"' \
            "$bin" --assets "$assets" --data-dir "$out/data" --window 270x480 >"$out/game.log" 2>&1
        code=$(cat "$out/code" 2>/dev/null)
        [ "$code" = 2 ] || fail "windowed: exit code ${code:-none}"
        grep -qxF -- "$line" "$out/game.log" || fail "windowed: did not say: $line"
    fi
    ;;
arrow_without_picture)
    sed -i '/"_arrow": {"ref"/d' "$assets/prefabs/tutorial/arrow.json"
    refused_with 'assets/prefabs/tutorial/arrow.json: /TutorialArrow ArrowPointerComponent._arrow: is required: give it in "fields"'
    ;;
person_without_capsule)
    # The component's four lines: its braces, its class and its fields.
    at=$(grep -n '"class": "CapsuleCollider",' "$assets/prefabs/person.json" | cut -d: -f1)
    sed -i "$((at - 1)),$((at + 2))d" "$assets/prefabs/person.json"
    grep -q CapsuleCollider "$assets/prefabs/person.json" && fail "the capsule is still there"
    refused_with "assets/prefabs/person.json: /Person PeacefulMobComponent: needs a Collider on its object"
    ;;
record_not_saved)
    # As on a full disk: no file may grow (and a write past the limit fails rather than kills);
    # the game's output goes through a pipe, which the limit does not touch.
    msg=$(trap '' XFSZ; ulimit -f 0; timeout 60 "$bin" --headless --assets "$assets" \
        --data-dir "$out/data" --seconds 2 2>&1); code=$?
    echo "$msg" >"$out/game.log"
    [ "$code" -eq 1 ] || fail "exit code $code"
    grep -qF "spookhide: the player record could not be saved to $out/data/prefs.json" \
        "$out/game.log" || fail "no word of the lost save"
    ;;
*) fail "unknown case $case_name" ;;
esac
echo "PASS: $case_name"
