#!/usr/bin/env bash
# The generated sounds, sprites and icons in the assets folder are the generator's output as
# it stands: it writes them afresh into a folder of its own and each file must be the same.
# Usage: assetgen_e2e.sh ASSETGEN ASSETS OUT_DIR
set -u
gen=$1 assets=$2 out=$3
rm -rf "$out" && mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }
"$gen" "$out" >/dev/null || fail "the generator failed"
n=0
while IFS= read -r f; do
    rel=${f#"$out"/}
    cmp -s "$f" "$assets/$rel" || fail "$rel differs from the generator's output (rerun assetgen)"
    n=$((n + 1))
done < <(find "$out" -type f)
[ "$n" -gt 0 ] || fail "the generator wrote nothing"
echo "PASS: assetgen_e2e ($n files)"
