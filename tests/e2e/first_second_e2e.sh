#!/usr/bin/env bash
# Nobody notices a monster that stands still in the first second of play: each level after the
# tutorial, a few seeds, the start tapped and nothing more; the trace's first spotted event must
# come at least 60 frames after play begins. Usage: first_second_e2e.sh SPOOKHIDE ASSETS OUT_DIR
set -u
bin=$1 assets=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }
printf '{"t":0.5,"tap":"TapToStartButton"}\n' >"$out/tap.jsonl"
levels=$(grep -c '"levels/' "$assets/config/LevelContainer.json")
[ "$levels" -gt 1 ] || fail "no levels found in $assets/config/LevelContainer.json"
for level in $(seq 1 $((levels - 1))); do
    for seed in 1 2 3 4 5 6; do
        d="$out/data-$level-$seed" t="$out/trace-$level-$seed.jsonl"
        mkdir -p "$d" && echo '{"saveKey":"{\"WasTutorial\":true}"}' >"$d/prefs.json"
        "$bin" --headless --assets "$assets" --level "$level" --seed "$seed" --seconds 3 \
            --data-dir "$d" --input "$out/tap.jsonl" --trace "$t" >/dev/null 2>&1 ||
            fail "level $level seed $seed: exit code $?"
        play=$(grep -m1 '"to":"Game"' "$t" | sed 's/^{"frame":\([0-9]*\),.*/\1/')
        [ -n "$play" ] || fail "level $level seed $seed: play never began"
        seen=$(grep -m1 '"type":"spotted"' "$t" | sed 's/^{"frame":\([0-9]*\),.*/\1/')
        [ -z "$seen" ] || [ $((seen - play)) -ge 60 ] ||
            fail "level $level seed $seed: $(grep -m1 '"type":"spotted"' "$t") $((seen - play)) frames into play"
    done
done
echo "PASS: levels 1 to $((levels - 1))"
