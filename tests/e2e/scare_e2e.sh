#!/usr/bin/env bash
# Plays the shipped first room headless: the monster walks into the sofa and hides, a
# person comes within reach and the slider pops up, the tap lands in its green zone, the
# person is scared and counted, passes out when the jump-out ends, and the monster comes out.
# Usage: scare_e2e.sh SPOOKHIDE ASSETS SCRIPT OUT_DIR
set -u
bin=$1 assets=$2 script=$3 out=$4
rm -rf "$out" && mkdir -p "$out/data"
fail() { echo "FAIL: $*"; exit 1; }
# The first room (level 1, after the tutorial's room) for a player who has done the tutorial.
echo '{"saveKey": "{\"CurrentLevelIndex\":1,\"WasTutorial\":true}"}' >"$out/data/prefs.json"

"$bin" --headless --assets "$assets" --seconds 9 --data-dir "$out/data" \
    --input "$script" --trace "$out/trace.jsonl" >"$out/game.log" 2>&1 || fail "exit code $?"
t="$out/trace.jsonl"

grep -q '"level":"error"' "$t" && fail "error lines: $(grep '"level":"error"' "$t" | head -3)"
grep -q '"type":"quit"' "$t" && fail "the game asked to quit"
# The frame of the first line matching a pattern, or nothing.
frame() { grep -m1 "$1" "$t" | sed 's/^{"frame":\([0-9]*\),.*/\1/'; }

hide=$(frame '"type":"hide","object":"/Level_01/Monster","place":"/Level_01/HidePlaces/Sofa"')
[ -n "$hide" ] || fail "the monster never hid in the sofa"
slider=$(frame '"type":"slider","shown":true')
[ -n "$slider" ] || fail "nobody came within reach: the slider never showed"
scare=$(frame '"type":"scare"')
[ -n "$scare" ] || fail "the scare button was not tapped while hiding"
line=$(grep -m1 '"type":"scare"' "$t")
grep -q '"green":true' <<<"$line" || fail "the tap was not in the green zone: $line"
grep -q '"inReach":0' <<<"$line" && fail "nobody was within reach at the tap: $line"
grep -q '"scared":0' <<<"$line" && fail "nobody was counted: $line"
[ "$hide" -le "$slider" ] && [ "$slider" -le "$scare" ] ||
    fail "out of order: hide $hide, slider $slider, scare $scare"

# The tap: the scream, one heavy haptic, the scare's jump-out, a person scared.
grep -q "\"frame\":$scare,.*\"type\":\"sound\",\"clip\":\"scream\"" "$t" || fail "no scream at the tap"
[ "$(grep -c "\"frame\":$scare,.*\"type\":\"haptic\",\"kind\":\"heavyImpact\"" "$t")" -eq 1 ] ||
    fail "not one heavy haptic at the tap"
person=$(grep -m1 '"to":"scared"' "$t" | sed 's/.*"object":"\([^"]*\)".*/\1/')
[ -n "$person" ] || fail "no person played the scared animation"
jump=$(frame '"object":"/Level_01/HidePlaces/Sofa/ScareAnim","to":"jump"')
[ -n "$jump" ] || fail "the sofa's jump-out did not play"

# The jump-out ends: the scared person passes out, the monster comes out the frame after.
over=$(frame '"from":"scare","object":"/Level_01/HidePlaces/Sofa/ScareAnim","to":"hidden"')
[ -n "$over" ] || fail "the jump-out never ended"
coma=$(frame "\"object\":\"$person\",\"to\":\"coma\"")
[ -n "$coma" ] || fail "$person never passed out"
appear=$(frame '"type":"appear","object":"/Level_01/Monster"')
[ -n "$appear" ] || fail "the monster never came out"
[ "$appear" -gt "$over" ] || fail "the monster came out at frame $appear, before the jump-out ended at $over"
[ "$(grep -c '"type":"hide"' "$t")" -eq 1 ] || fail "the monster hid again after coming out"
tail -n 1 "$t" | grep -q '"type":"summary".*"scared":1,' || fail "the count is not 1: $(tail -n 1 "$t")"
echo "PASS: scare_e2e ($person scared at frame $scare, out at $appear)"
