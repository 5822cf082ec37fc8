#!/usr/bin/env bash
# Plays the shipped first room headless from a record whose tutorial is done, with no debug
# keys, and checks from the trace that the rules decide the level:
#   won_by_scaring  rules_win_script.jsonl hides in the sofa and taps the scare button at the
#                   top of the slider's swing three times; the third scare, made from inside,
#                   wins in the frame the monster comes out.
#   lost_on_time    only the start tap: the level is lost when its 100 s of play are up.
# The win script's times are tuned to the first room and seed 1; when the room or the people
# change, re-time it from the "hide", "slider" and "appear" events of its trace.
# Usage: rules_e2e.sh CASE SPOOKHIDE ASSETS WIN_SCRIPT OUT_DIR
set -u
case_name=$1 bin=$2 assets=$3 win_script=$4 out=$5
rm -rf "$out" && mkdir -p "$out/data"
fail() {
    echo "FAIL: $*"
    grep -E '"type":"(state|hide|appear|slider|scare)"' "$out/trace.jsonl" 2>/dev/null | sed 's/^/  /'
    exit 1
}
at() { grep -m1 "$1" "$t" | sed 's/.*"t":\([0-9.]*\).*/\1/'; }
frame_of() { grep -m1 "$1" "$t" | sed 's/.*"frame":\([0-9]*\).*/\1/'; }

echo '{"saveKey":"{\"CurrentLevelIndex\":1,\"IsLevelRandom\":false,\"WasTutorial\":true,\"IsVibroOn\":true,\"IsSoundOn\":true}"}' \
    >"$out/data/prefs.json"
case "$case_name" in
won_by_scaring) script=$win_script seconds=25 ;;
lost_on_time)
    script="$out/script.jsonl" seconds=105
    echo '{"t":0.5,"tap":"TapToStartButton"}' >"$script"
    ;;
*) fail "unknown case $case_name" ;;
esac
"$bin" --headless --assets "$assets" --seconds "$seconds" --data-dir "$out/data" \
    --input "$script" --trace "$out/trace.jsonl" >"$out/game.log" 2>&1 || fail "exit code $?"
t="$out/trace.jsonl"
grep -q '"level":"error"' "$t" && fail "error lines: $(grep '"level":"error"' "$t" | head -3)"

case "$case_name" in
won_by_scaring)
    [ "$(grep -c '"type":"scare".*"green":true' "$t")" -eq 3 ] || fail "not three green scares"
    grep -q '"from":"Game","to":"Win"' "$t" || fail "the level was not won"
    grep -q '"to":"Lose"' "$t" && fail "the level was lost"
    # The last scare leaves the monster hidden; the win waits for it to come out.
    last_appear=$(grep '"type":"appear"' "$t" | tail -n 1 | sed 's/.*"frame":\([0-9]*\).*/\1/')
    [ "$(frame_of '"to":"Win"')" = "$last_appear" ] ||
        fail "won in frame $(frame_of '"to":"Win"'), the monster came out in frame $last_appear"
    grep -q '"type":"haptic","kind":"success"' "$t" || fail "no success haptic"
    grep -q '"progression":"1","status":"Complete"' "$t" || fail "no Complete for level 1"
    tail -n 1 "$t" | grep -q '"scared":3,"state":"Win"' || fail "summary: $(tail -n 1 "$t")"
    ;;
lost_on_time)
    grep -q '"from":"Game","to":"Lose"' "$t" || fail "the level was not lost"
    played=$(awk -v a="$(at '"to":"Game"')" -v b="$(at '"to":"Lose"')" 'BEGIN { print b - a }')
    awk -v d="$played" 'BEGIN { exit !(d > 99.98 && d < 100.02) }' ||
        fail "lost after $played s of play, not 100"
    grep -q '"type":"haptic","kind":"failure"' "$t" || fail "no failure haptic"
    grep -q '"progression":"1","status":"Fail"' "$t" || fail "no Fail for level 1"
    ;;
esac
echo "PASS: $case_name"
