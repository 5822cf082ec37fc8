#!/usr/bin/env bash
# Plays the shipped game headless with a script (start tap, a walk, pause with the sound
# switch, the debug win key, next level) and checks what its trace says. The player has
# done the tutorial already, so levels open at the start screen.
# Usage: game_e2e.sh SPOOKHIDE ASSETS SCRIPT OUT_DIR
set -u
bin=$1 assets=$2 script=$3 out=$4
rm -rf "$out" && mkdir -p "$out/data"
# The first room (level 1, after the tutorial's room).
echo '{"saveKey": "{\"CurrentLevelIndex\":1,\"WasTutorial\":true}"}' >"$out/data/prefs.json"
fail() { echo "FAIL: $*"; exit 1; }

"$bin" --headless --assets "$assets" --seconds 8 --debug-keys --data-dir "$out/data" \
    --input "$script" --trace "$out/trace.jsonl" >"$out/game.log" 2>&1 || fail "exit code $?"
t="$out/trace.jsonl"

# The states in the order they were entered, and nothing refused.
states=$(grep '"type":"state"' "$t" | sed 's/.*"from":"\([A-Za-z]*\)","to":"\([A-Za-z]*\)".*/\1>\2/' | tr '\n' ' ')
[ "$states" = "Loading>TapToStart TapToStart>Game Game>Win Loading>TapToStart " ] ||
    fail "state changes: $states"
grep -q '"type":"state","allowed":false' "$t" && fail "a state change was refused"
grep -q '"level":"error"' "$t" && fail "error lines: $(grep '"level":"error"' "$t" | head -3)"

# The start tap changes the state only when the prompt's punch is over (0.5 s).
tap=$(grep -m1 '"type":"click","object":"TapToStartButton"' "$t" | sed 's/.*"t":\([0-9.]*\).*/\1/')
game=$(grep -m1 '"to":"Game"' "$t" | sed 's/.*"t":\([0-9.]*\).*/\1/')
awk -v a="$tap" -v b="$game" 'BEGIN { d = b - a; exit !(d > 0.45 && d < 0.55) }' ||
    fail "Game entered at $game after the tap at $tap"

# The stick walks the monster; the walk animation follows.
grep -q '"type":"anim_state","from":"idle","object":"/Level_01/Monster","to":"walk"' "$t" ||
    fail "the monster did not walk"
grep -q '"type":"anim_state","from":"walk","object":"/Level_01/Monster","to":"idle"' "$t" ||
    fail "the monster did not stop"

# Pause: the clock stands still between the pause and the resume taps.
for b in PauseButton SoundButton ClosePauseButton NextLevelButton; do
    grep -q "\"type\":\"click\",\"object\":\"$b\"" "$t" || fail "no click on $b"
done
p=$(grep -m1 '"type":"click","object":"PauseButton"' "$t" | sed 's/.*"t":\([0-9.]*\).*/\1/')
r=$(grep -m1 '"type":"click","object":"ClosePauseButton"' "$t" | sed 's/.*"t":\([0-9.]*\).*/\1/')
[ "$p" = "$r" ] || fail "the level clock ran while paused ($p to $r)"

# Sound: every click clicks, the music starts with play and plays on across the level load,
# and the sound switch takes the listener volume to 0 for all of it.
clicks=$(grep -c '"type":"click"' "$t")
[ "$(grep -c '"type":"sound","clip":"click"' "$t")" -eq "$clicks" ] || fail "not every click clicked"
[ "$(grep -c '"type":"sound","clip":"music_loop"' "$t")" -eq 1 ] || fail "the music did not play once"
m=$(grep -m1 '"type":"sound","clip":"music_loop"' "$t" | sed 's/.*"t":\([0-9.]*\).*/\1/')
[ "$m" = "$game" ] || fail "the music started at $m, play at $game"
grep -q '"type":"sound","clip":"footstep"' "$t" || fail "the monster walked without a step"
grep '"type":"sound","clip":"click"' "$t" | tail -n 1 | grep -q '"listenerVolume":0' ||
    fail "the clicks after the sound switch are not silent"

# Analytics: game start once, a level start and progression per level, the completion.
[ "$(grep -c '"event":"game start"' "$t")" -eq 1 ] || fail "game start not sent once"
[ "$(grep -c '"event":"level start"' "$t")" -eq 2 ] || fail "level start not sent for each level"
grep -q '"progression":"1","status":"Start"' "$t" || fail "no Start for level 1"
grep -q '"progression":"1","status":"Complete"' "$t" || fail "no Complete for level 1"
grep -q '"progression":"2","status":"Start"' "$t" || fail "no Start for level 2"

# Next level: the record is saved with the new index and the sound switch, then the scene
# reloads into the second room.
grep -q '"type":"save","key":"saveKey","value":"{\\"CurrentLevelIndex\\":2,\\"IsLevelRandom\\":false,\\"WasTutorial\\":true,\\"IsVibroOn\\":true,\\"IsSoundOn\\":false}"' "$t" ||
    fail "no save of level 2 with the sound off"
[ "$(grep -c '"type":"scene_load","index":0' "$t")" -eq 2 ] || fail "no scene reload"
grep -q '"object":"/Level_02/Monster"' "$t" || fail "level 2 was not loaded"
grep -q 'CurrentLevelIndex\\":2' "$out/data/prefs.json" || fail "the record did not reach the store"
tail -n 1 "$t" | grep -q '"type":"summary".*"state":"TapToStart"' || fail "no summary on the start screen"
echo "PASS: game_e2e"
