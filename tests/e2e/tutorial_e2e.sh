#!/usr/bin/env bash
# The tutorials of the shipped game, headless, from an empty data folder.
#   first_run: the first level opens in its tutorial; the script walks into the wardrobe and
#              taps until the frozen scare is taken and on to the next level. The record then
#              holds level 1 with the tutorial not yet done; level 1 opens in the tutorial
#              state without the start screen and marks it done, so (the debug win key and
#              the next-level button) the level after it opens at the start screen.
#   spotted:   the first run's player walks into a person's sight: the prompt says why and the
#              log names who noticed, seconds before the level starts again (no silent restart).
#   pictures:  the picture-tutorial scene shows its three pictures, tap by tap, then the start
#              screen, and play starts from there.
# Usage: tutorial_e2e.sh CASE SPOOKHIDE ASSETS SCRIPT OUT_DIR
set -u
case_name=$1 bin=$2 assets=$3 script=$4 out=$5
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }
states() { grep '"type":"state"' "$1" | sed 's/.*"from":"\([A-Za-z0-9]*\)","to":"\([A-Za-z0-9]*\)".*/\1>\2/' | tr '\n' ' '; }
noErrors() {
    grep -q '"allowed":false' "$1" && fail "a state change was refused"
    grep -q '"level":"error"' "$1" && fail "error lines: $(grep '"level":"error"' "$1" | head -3)"
    return 0
}

case "$case_name" in
first_run)
    "$bin" --headless --assets "$assets" --seconds 10 --debug-keys --data-dir "$out/data" \
        --input "$script" --trace "$out/trace.jsonl" >"$out/run.log" 2>&1 ||
        fail "exit code $?: $(tail -n 3 "$out/run.log")"
    t="$out/trace.jsonl"
    noErrors "$t"
    [ "$(states "$t")" = "Loading>Tutorial Tutorial>Win Loading>Tutorial Tutorial>Win Loading>TapToStart " ] ||
        fail "state changes: $(states "$t")"
    grep -q '"type":"hide","object":"/Level_00/Monster","place":"/Level_00/HidePlaces/Wardrobe"' "$t" ||
        fail "the monster did not hide in the wardrobe"
    [ "$(grep -c '"type":"click","object":"TutorialEventButton"' "$t")" -eq 1 ] ||
        fail "not one tap on the tutorial button"
    # The freeze comes once the prompt is in; the tap's scare is green and lifts it.
    grep -q '"held":true,"hold":"tutorial","scale":0.0' "$t" || fail "the game never froze"
    grep -q '"held":false,"hold":"tutorial","scale":1.0' "$t" || fail "the freeze was not lifted"
    grep -q '"type":"scare".*"green":true' "$t" || fail "no green scare"
    freeze=$(grep -m1 '"hold":"tutorial"' "$t" | sed 's/.*"frame":\([0-9]*\).*/\1/')
    scare=$(grep -m1 '"type":"scare"' "$t" | sed 's/.*"frame":\([0-9]*\).*/\1/')
    [ "$scare" -gt "$freeze" ] || fail "the scare (frame $scare) came before the freeze (frame $freeze)"
    # The tutorial's win stores level 1 with the tutorial not yet done; level 1 opens in the
    # tutorial state (no start screen) and marks it done, which its win then stores.
    saves=$(grep '"type":"save"' "$t")
    echo "$saves" | sed -n 1p | grep -q 'CurrentLevelIndex\\":1,\\"IsLevelRandom\\":false,\\"WasTutorial\\":false,' ||
        fail "the tutorial's win stored: $(echo "$saves" | sed -n 1p)"
    echo "$saves" | sed -n 2p | grep -q 'CurrentLevelIndex\\":2,\\"IsLevelRandom\\":false,\\"WasTutorial\\":true,' ||
        fail "level 1's win stored: $(echo "$saves" | sed -n 2p)"
    tail -n 1 "$t" | grep -q '"type":"summary".*"level":2.*"state":"TapToStart"' ||
        fail "level 2 is not at the start screen: $(tail -n 1 "$t")"
    ;;
spotted)
    "$bin" --headless --assets "$assets" --seconds 6 --data-dir "$out/data" --input "$script" \
        --trace "$out/trace.jsonl" --dump-state 2.5 --dump-state-to "$out/state.json" \
        >"$out/run.log" 2>&1 || fail "exit code $?: $(tail -n 3 "$out/run.log")"
    t="$out/trace.jsonl"
    noErrors "$t"
    frame() { grep -m1 "$1" "$t" | sed 's/^{"frame":\([0-9]*\),.*/\1/'; }
    seen=$(frame '"type":"spotted"') why=$(frame 'Tutorial starts again: /Level_00/People/Person[0-9]* noticed the monster')
    restart=$(frame '"type":"restart"')
    [ -n "$seen" ] && [ -n "$why" ] && [ -n "$restart" ] ||
        fail "spotted at ${seen:-never}, said why at ${why:-never}, restarted at ${restart:-never}"
    [ "$why" -eq "$seen" ] || fail "the reason came at frame $why, the notice at $seen"
    # The reason stays on screen a good while before the level starts again.
    [ $((restart - why)) -ge 120 ] || fail "restarted $((restart - why)) frames after saying why"
    grep -q '"text": *"They saw you!' "$out/state.json" || fail "the prompt does not say why"
    [ "$(states "$t")" = "Loading>Tutorial Loading>Tutorial " ] || fail "state changes: $(states "$t")"
    ;;
pictures)
    "$bin" --headless --assets "$assets" --scene scenes/picture-tutorial.json --seconds 4 \
        --data-dir "$out/data" --input "$script" --trace "$out/trace.jsonl" >"$out/run.log" 2>&1 ||
        fail "exit code $?: $(tail -n 3 "$out/run.log")"
    t="$out/trace.jsonl"
    noErrors "$t"
    [ "$(states "$t")" = "Loading>Tutorial Tutorial>TapToStart TapToStart>Game " ] ||
        fail "state changes: $(states "$t")"
    [ "$(grep -c '"type":"click","object":"TutorialImageButton"' "$t")" -eq 3 ] ||
        fail "not three taps on the pictures"
    # The third tap starts the start screen: the state changes in the frame of that click.
    third=$(grep '"type":"click","object":"TutorialImageButton"' "$t" | sed -n 3p | sed 's/.*"frame":\([0-9]*\).*/\1/')
    grep -q "\"frame\":$third,.*\"to\":\"TapToStart\"" "$t" || fail "TapToStart not on the third tap"
    ;;
*) fail "unknown case $case_name" ;;
esac
echo "PASS: tutorial_e2e.$case_name"
