#!/usr/bin/env bash
# The tutorials of the shipped game, headless, from an empty data folder.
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
