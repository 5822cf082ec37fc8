#!/usr/bin/env bash
# The layer check fails on a lower layer reaching up, by include or by declaration, and
# passes the same tree once both are gone.
set -u
check="$1"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/host/core" "$tree/framework" "$tree/player" "$tree/mobs" "$tree/app"
printf 'struct Vec {};\n' >"$tree/host/core/vec.h"
printf '#include "host/core/vec.h"\nclass Mob {\n};\n' >"$tree/mobs/mob.h"
printf '#include "mobs/mob.h"\nclass Monster : public Mob {};\n' >"$tree/player/monster.h"
printf '#include "player/monster.h"\n' >"$tree/app/main.cpp"
printf '#include "host/core/vec.h"\n#include "player/monster.h"\n' >"$tree/framework/records.cpp"
printf 'class Mob;\n' >"$tree/host/core/world.h"
out=$("$check" "$tree")
code=$?
fail=0
[ $code = 1 ] || { echo "expected exit 1, got $code"; fail=1; }
grep -q 'framework/records.cpp:2: framework must not include "player/monster.h" (gameplay)' <<<"$out" ||
    { echo "upward include not reported"; fail=1; }
grep -q 'host/core/world.h:1: host must not declare Mob (gameplay)' <<<"$out" ||
    { echo "upward declaration not reported"; fail=1; }
[ "$(wc -l <<<"$out")" = 2 ] || { echo "expected two offences"; fail=1; }
printf '#include "host/core/vec.h"\n' >"$tree/framework/records.cpp"
printf 'class Vec;\n' >"$tree/host/core/world.h"
"$check" "$tree" >/dev/null || { echo "a clean tree fails"; fail=1; }
[ $fail = 0 ] && echo "check catches both"
exit $fail
