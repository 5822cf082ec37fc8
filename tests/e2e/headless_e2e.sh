#!/usr/bin/env bash
# Runs the real binary headless on the small test room and checks what its trace says.
# Usage: headless_e2e.sh CASE SPOOKHIDE ASSETS SCRIPT OUT_DIR
set -u
case_name=$1 bin=$2 assets=$3 script=$4 out=$5
rm -rf "$out" && mkdir -p "$out"
export XDG_DATA_HOME="$out/xdg"
fail() { echo "FAIL: $*"; exit 1; }
run() { "$bin" --headless --assets "$assets" --seed 7 --frames 60 "$@"; }

case "$case_name" in
trace_lines)
    run --input "$script" --trace "$out/trace.jsonl" >/dev/null 2>&1 || fail "exit code $?"
    t="$out/trace.jsonl"
    head -n 1 "$t" | grep -q '"type":"run","seed":7,"version":1' || fail "no run line first"
    grep -q '"type":"scene_load","index":0' "$t" || fail "no scene load"
    grep -q '"action":"tap".*"object":"PlayButton"' "$t" || fail "the tap was not played"
    [ "$(grep -c '"type":"click","object":"PlayButton"' "$t")" -eq 2 ] ||
        fail "expected two clicks on PlayButton (tap, then press and release)"
    grep -q '"action":"stick","axes":\[0.0,1.0\]' "$t" || fail "no stick input"
    grep -q '"action":"key_down","key":"Escape"' "$t" || fail "no key press"
    grep -q '"type":"social".*' "$t" || grep -q '"action":"minimise"' "$t" || fail "no minimise"
    tail -n 1 "$t" | grep -q '"type":"summary","frames":60' || fail "no summary last"
    ;;
same_twice)
    run --input "$script" --trace "$out/a.jsonl" >/dev/null 2>&1 || fail "first run"
    run --input "$script" --trace "$out/b.jsonl" >/dev/null 2>&1 || fail "second run"
    cmp "$out/a.jsonl" "$out/b.jsonl" || fail "the traces differ"
    ;;
bad_script_line)
    for bad in '{"t":0.2,"jump":true}' '{"t":0.2,"key":"NotAKey"}'; do
        printf '{"t":0.1,"tap":"PlayButton"}\n%s\n' "$bad" >"$out/bad.jsonl"
        msg=$(run --input "$out/bad.jsonl" 2>&1); code=$?
        [ "$code" -eq 2 ] || fail "$bad: exit code $code, expected 2"
        echo "$msg" | grep -q 'bad.jsonl:2:' || fail "$bad: no line number in: $msg"
        echo "$msg" | grep -q 'headless run' && fail "$bad: ran despite the bad script"
    done
    ;;
tap_unknown_object)
    printf '{"t":0.1,"tap":"NoSuchButton"}\n' >"$out/unknown.jsonl"
    msg=$(run --input "$out/unknown.jsonl" 2>&1); code=$?
    [ "$code" -eq 2 ] || fail "exit code $code, expected 2"
    echo "$msg" | grep -q 'unknown.jsonl:1: no active interface object named "NoSuchButton"' ||
        fail "unclear message: $msg"
    ;;
dump_state)
    run --dump-state 0.5 --dump-state-to "$out/state.json" >/dev/null 2>&1 || fail "exit code $?"
    grep -q '"frame": 30' "$out/state.json" || fail "not taken at 0.5 s"
    grep -q '"path": "/Canvas/PlayButton"' "$out/state.json" || fail "objects missing"
    grep -q '"asset:materials/crate.json"' "$out/state.json" || fail "shared records missing"
    ;;
start_level)
    run --level 3 --data-dir "$out/data" >/dev/null 2>&1 || fail "exit code $?"
    grep -q 'CurrentLevelIndex\\":3' "$out/data/prefs.json" || fail "record not written"
    ;;
*) fail "unknown case $case_name" ;;
esac
echo "PASS: $case_name"
