#!/usr/bin/env bash
# The soak run: the autoplayer plays the shipped game from a new player's record through
# several minutes of game time, level after level with their restarts, and the program
# itself is started again on the same data folder a few times (progress carried over). It
# fails on a crash or a non-zero exit, a refused state change, a run without its closing
# summary, progress lost between two runs, and any error-level log line that the level data
# does not explain (soak_explained_errors.txt).
# Usage: soak_e2e.sh SPOOKHIDE ASSETS EXPLAINED_ERRORS OUT_DIR [RUNS] [SECONDS]
set -u
bin=$1 assets=$2 explained=$3 out=$4 runs=${5:-3} seconds=${6:-300}
rm -rf "$out" && mkdir -p "$out"
d="$out/data"
fail() { echo "FAIL: $*"; exit 1; }
# The explained lines as one pattern; none when the file holds only comments.
patterns=$(grep -vE '^(#|$)' "$explained" | paste -sd '|')
stored_level() { grep '"saveKey"' "$d/prefs.json" | sed -E 's/.*CurrentLevelIndex\\":([0-9]+).*/\1/'; }

restarts=0 ended=0 before=""
for run in $(seq 1 "$runs"); do
    t="$out/trace-$run.jsonl" a="$out/account-$run.txt"
    "$bin" --autoplay --headless --assets "$assets" --seconds "$seconds" --seed "$run" \
        --data-dir "$d" --trace "$t" >"$a" 2>&1
    code=$?
    [ "$code" -eq 0 ] || fail "run $run: exit code $code:"$'\n'"$(tail -n 20 "$a")"
    tail -n 1 "$t" | grep -q '"type":"summary"' || fail "run $run: no summary at the end of the trace"
    grep -q '"allowed":false' "$t" && fail "run $run: a refused state change: $(grep -m1 '"allowed":false' "$t")"
    errors=$(grep '"type":"log","level":"error"' "$t")
    [ -n "$patterns" ] && errors=$(grep -vE "$patterns" <<<"$errors")
    [ -z "$errors" ] || fail "run $run: error lines:"$'\n'"$(head -n 5 <<<"$errors")"
    # The run goes on where the one before stopped.
    first=$(grep -m1 '"status":"Start"' "$t" | sed -E 's/.*"progression":"([^"]*)".*/\1/')
    if [ -n "$before" ] && [ "$first" != "$before" ] && ! grep -q '"IsLevelRandom\\":true' "$t"; then
        fail "run $run started at level $first, the record said $before"
    fi
    before=$(stored_level)
    restarts=$((restarts + $(grep -c '"type":"restart"' "$t")))
    ended=$((ended + $(grep -cE '^  level [0-9]+.* (won|lost) in ' "$a")))
done
# Several minutes of play are many levels, each ended by the rules and restarted.
[ "$ended" -ge $((runs * 2)) ] && [ "$restarts" -ge $((runs * 2)) ] ||
    fail "only $ended levels ended and $restarts restarts in $runs runs of $seconds s"
echo "PASS: soak: $runs runs of $seconds s, $ended levels ended, $restarts restarts"
