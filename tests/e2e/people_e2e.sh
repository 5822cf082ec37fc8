#!/usr/bin/env bash
# Plays the shipped game headless for 20 s with only the start tap and checks, from the trace,
# that the people of the first room wander: each one sets off, arrives and waits (its walk
# animation goes on and off again), and no error line is written on the way.
# Usage: people_e2e.sh SPOOKHIDE ASSETS OUT_DIR
set -u
bin=$1 assets=$2 out=$3
rm -rf "$out" && mkdir -p "$out/data"
fail() { echo "FAIL: $*"; exit 1; }
# The first room (level 1, after the tutorial's room) for a player who has done the tutorial:
# it opens at the start screen.
echo '{"saveKey": "{\"CurrentLevelIndex\":1,\"WasTutorial\":true}"}' >"$out/data/prefs.json"

echo '{"t":0.5,"tap":"TapToStartButton"}' >"$out/script.jsonl"
"$bin" --headless --assets "$assets" --seconds 20 --data-dir "$out/data" \
    --input "$out/script.jsonl" --trace "$out/trace.jsonl" >"$out/game.log" 2>&1 ||
    fail "exit code $?"
t="$out/trace.jsonl"

grep -q '"level":"error"' "$t" && fail "error lines: $(grep '"level":"error"' "$t" | head -3)"
grep -q '"type":"quit"' "$t" && fail "the game asked to quit"
people=$(grep -o '"object":"/Level_01/People/[A-Za-z0-9]*"' "$t" | sort -u | wc -l)
[ "$people" -ge 2 ] || fail "only $people people in the room"
for p in $(grep -o '/Level_01/People/[A-Za-z0-9]*' "$t" | sort -u); do
    grep -q "\"from\":\"idle\",\"object\":\"$p\",\"to\":\"walk\"" "$t" || fail "$p never set off"
    grep -q "\"from\":\"walk\",\"object\":\"$p\",\"to\":\"idle\"" "$t" || fail "$p never arrived"
done
echo "PASS: people_e2e ($people people)"
