#!/usr/bin/env bash
# Plays the shipped first room headless: the monster hides in the sofa, a person comes
# within reach, the tap lands in the red zone as the slider pops up; the person gets angry at
# the hide place nearest to them (the armchair), the navigation mesh is re-baked without its
# cut, the person walks to it and wrecks it.
# Usage: anger_e2e.sh SPOOKHIDE ASSETS SCRIPT OUT_DIR
set -u
bin=$1 assets=$2 script=$3 out=$4
rm -rf "$out" && mkdir -p "$out/data"
fail() { echo "FAIL: $*"; exit 1; }
# The first room (level 1, after the tutorial's room) for a player who has done the tutorial.
echo '{"saveKey": "{\"WasTutorial\":true}"}' >"$out/data/prefs.json"

"$bin" --headless --assets "$assets" --level 1 --seconds 9 --data-dir "$out/data" \
    --input "$script" --trace "$out/trace.jsonl" >"$out/game.log" 2>&1 || fail "exit code $?"
t="$out/trace.jsonl"

grep -q '"level":"error"' "$t" && fail "error lines: $(grep '"level":"error"' "$t" | head -3)"
grep -q '"type":"quit"' "$t" && fail "the game asked to quit"
# The frame of the first line matching a pattern, or nothing.
frame() { grep -m1 "$1" "$t" | sed 's/^{"frame":\([0-9]*\),.*/\1/'; }
place=/Level_01/HidePlaces/Sofa target=/Level_01/HidePlaces/Armchair

hide=$(frame "\"type\":\"hide\",\"object\":\"/Level_01/Monster\",\"place\":\"$place\"")
[ -n "$hide" ] || fail "the monster never hid in the sofa"
scare=$(frame '"type":"scare"')
[ -n "$scare" ] || fail "the scare button was not tapped while hiding"
line=$(grep -m1 '"type":"scare"' "$t")
grep -q '"green":false' <<<"$line" || fail "the tap was not in the red zone: $line"
grep -q '"inReach":0' <<<"$line" && fail "nobody was within reach at the tap: $line"
grep -q '"scared":0' <<<"$line" || fail "someone was counted on a red tap: $line"
grep -q '"to":"scared"' "$t" && fail "a person was scared on a red tap"

# The anger: a person sets out for the armchair, the mesh is re-baked in the same frame.
angry=$(frame "\"type\":\"mob_angry\",.*\"place\":\"$target\"")
[ -n "$angry" ] || fail "nobody got angry at the armchair"
person=$(grep -m1 '"type":"mob_angry"' "$t" | sed 's/.*"object":"\([^"]*\)".*/\1/')
[ "$angry" -eq "$scare" ] || fail "$person got angry at frame $angry, the tap was at $scare"
grep -q "^{\"frame\":$angry,.*\"type\":\"nav_bake\"" "$t" || fail "no re-bake when $person got angry"
[ "$(grep -c '"type":"mob_angry"' "$t")" -eq 1 ] || fail "not one angry person"

# The walk: after the angry stomp the person walks, then wrecks the place it set out for.
walk=$(sed -n "/^{\"frame\":$angry,/,\$p" "$t" |
    grep -m1 "\"object\":\"$person\",\"to\":\"walk\"" | sed 's/^{"frame":\([0-9]*\),.*/\1/')
[ -n "$walk" ] || fail "$person never walked after getting angry"
wreck=$(frame "\"type\":\"wreck\",\"by\":\"$person\",\"place\":\"$target\"")
[ -n "$wreck" ] || fail "$person never wrecked the armchair"
[ "$walk" -lt "$wreck" ] || fail "the wreck at frame $wreck came before the walk at $walk"
grep -q "^{\"frame\":$wreck,.*\"object\":\"$person\",\"to\":\"destroy\"" "$t" ||
    fail "$person did not play the wrecking animation"
[ "$(grep -c '"type":"wreck"' "$t")" -eq 1 ] || fail "not one wreck"
tail -n 1 "$t" | grep -q '"type":"summary".*"scared":0,.*"state":"Game"' ||
    fail "the level did not go on with nobody scared: $(tail -n 1 "$t")"
echo "PASS: anger_e2e ($person angry at frame $angry, walked at $walk, wrecked at $wreck)"
