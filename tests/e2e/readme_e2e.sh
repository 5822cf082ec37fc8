#!/usr/bin/env bash
# Runs the commands of the README's "Running" block as they are written there, with the
# player's own folders holding a record, and checks each one runs and leaves that record as it
# at the level it holds (a chosen level and the autoplayer only read it). Window commands run under Xvfb and
# end at a screenshot; the win-rate tool has a test of its own; `./test ARGS` is checked by the
# tests its ctest arguments select. Usage: readme_e2e.sh SPOOKHIDE README BUILD_DIR OUT_DIR.
# Exit 77 (skipped) without xvfb-run.
set -u
bin=$1 readme=$2 build=$3 out=$4

command -v xvfb-run >/dev/null || { echo "SKIP: xvfb-run is not installed"; exit 77; }
if [ -z "${README_E2E_DISPLAY:-}" ]; then
    export README_E2E_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

fail() { echo "FAIL: $*"; exit 1; }
rm -rf "$out" && mkdir -p "$out"
export SDL_AUDIODRIVER=dummy HOME="$out/home"
unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_STATE_HOME
record="$HOME/.local/share/spookhide/prefs.json"
mkdir -p "$(dirname "$record")"
printf '%s' '{"saveKey":"{\"CurrentLevelIndex\":4,\"IsLevelRandom\":false,\"WasTutorial\":true,\"IsVibroOn\":true,\"IsSoundOn\":true}"}' >"$record"

# The lines of the code block under "## Running" and of the quick start, comments cut off.
commands=$(awk '/^## (Quick start|Running)/ { inside = 1; next }
                /^## / { inside = 0 }
                inside && /^```/ { block = !block; next }
                inside && block { sub(/ +#.*/, ""); if (length) print }' "$readme"
           grep -o '`\./test [^`]*`' "$readme" | tr -d '`')
[ -n "$commands" ] || fail "no commands found in $readme"

ran=0
while IFS= read -r line; do
    read -ra words <<<"$line"
    case "${words[0]}" in
    build/release/spookhide)
        args=("${words[@]:1}")
        shot=()
        # A run in the window goes on until closed: it ends at a screenshot.
        case " ${args[*]} " in
        *" --headless "* | *" --check-data "* | *" --help "*) ;;
        *) shot=(--screenshot "$out/shot$ran.png" --screenshot-at 3) ;;
        esac
        (cd "$(dirname "$readme")" && timeout 600 "$bin" "${args[@]}" "${shot[@]}") \
            >"$out/run$ran.log" 2>&1 || fail "'$line' failed: $(tail -n 5 "$out/run$ran.log")"
        grep -qF '\"CurrentLevelIndex\":4' "$record" && grep -qF '\"WasTutorial\":true' "$record" ||
            fail "'$line' changed the player's record: $(cat "$record")"
        ;;
    ./test)
        # ./test passes its arguments to ctest: they must select tests.
        mapfile -t args < <("$(dirname "$readme")/scripts/ctest-args" "${words[@]:1}")
        listed=$(cd "$build" && ctest -N "${args[@]}" | sed -n 's/^Total Tests: //p')
        [ "${listed:-0}" -gt 0 ] || fail "'$line' selects no test"
        ;;
    ./play | scripts/win-rate) [ -x "$(dirname "$readme")/${words[0]}" ] || fail "no ${words[0]}" ;;
    *) fail "the README runs '$line', which this test does not know" ;;
    esac
    ran=$((ran + 1))
done <<<"$commands"
[ "$ran" -ge 5 ] || fail "only $ran commands found"
echo "PASS: $ran commands"
