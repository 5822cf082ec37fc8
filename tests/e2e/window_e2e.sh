#!/usr/bin/env bash
# Runs the game binary in a window under Xvfb on the small test room, drags with the real
# mouse, clicks the room's button, presses Space, and checks the screenshot is the scene and
# the trace shows the input arrived. Usage: window_e2e.sh SPOOKHIDE PNG_CHECK ASSETS OUT_DIR.
# Exit 77 (skipped) without xvfb-run or xdotool.
set -u
bin=$1 check=$2 assets=$3 out=$4

for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
if [ -z "${WINDOW_E2E_DISPLAY:-}" ]; then
    export WINDOW_E2E_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

fail() { echo "FAIL: $*"; [ -f "$out/game.log" ] && sed 's/^/  game: /' "$out/game.log"; exit 1; }

rm -rf "$out" && mkdir -p "$out"
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$out/xdg"
"$bin" --assets "$assets" --window 540x960 --screenshot "$out/shot.png" --screenshot-at 5 \
    --trace "$out/trace.jsonl" >"$out/game.log" 2>&1 &
pid=$!

wid=$(timeout 15 xdotool search --sync --name '^Spookhide$' | head -n 1)
[ -n "$wid" ] || { kill "$pid" 2>/dev/null; fail "the window did not appear"; }
sleep 0.5

# A drag across the lower half, then a click on the button: canvas (540, 300) is
# window (270, 810) at 540x960.
xdotool mousemove --window "$wid" 100 600
xdotool mousedown 1
for x in 130 160 190 220; do
    xdotool mousemove --window "$wid" "$x" 600
    sleep 0.05
done
xdotool mouseup 1
sleep 0.1
xdotool mousemove --window "$wid" 270 810 click 1
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key space

wait "$pid" || fail "the game exited with status $?"
[ -s "$out/shot.png" ] || fail "no screenshot"
"$check" "$out/shot.png" 540 960 || fail "the screenshot is not the scene"

t="$out/trace.jsonl"
[ -s "$t" ] || fail "no trace"
grep -q '"action":"press"' "$t" || fail "no pointer press"
grep -q '"action":"drag"' "$t" || fail "no pointer drag"
grep -q '"action":"release"' "$t" || fail "no pointer release"
grep -q '"action":"key_down","key":"Space"' "$t" || fail "no Space key press"
grep -q '"type":"click","object":"PlayButton"' "$t" || fail "the click did not reach the button"
tail -n 1 "$t" | grep -q '"type":"summary"' || fail "no summary"
echo "PASS: $(grep -c '"type":"input"' "$t") input events; $(sed -n 's/^frame time/frame time/p' "$out/game.log")"
