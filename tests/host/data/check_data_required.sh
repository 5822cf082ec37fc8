#!/usr/bin/env bash
# --check-data names a required field a level leaves out, with its file and object path.
set -u
bin="$1" assets="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$assets" "$work/assets"
sed -i 's/"TimeToLose": 86, //' "$work/assets/levels/level_02.json"
out=$("$bin" --check-data --assets "$work/assets" 2>&1)
code=$?
[ $code = 2 ] || { echo "expected exit 2, got $code: $out"; exit 1; }
want='assets/levels/level_02.json: /Level_02 LevelComponent.TimeToLose: is required: give it in "fields"'
grep -qF "$want" <<<"$out" || { echo "not reported: $out"; exit 1; }
echo "reported: $want"
