#!/usr/bin/env bash
# Runs the front end demo under Xvfb, drags the joystick with the real mouse, presses Space,
# and checks that the screenshot is a real picture and that the input reached the game.
# Usage: frontend_e2e.sh DEMO PNG_CHECK OUT_DIR. Exit 77 (skipped) without xvfb-run or xdotool.
set -u
demo=$1 check=$2 out=$3

for tool in xvfb-run xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

if [ -z "${FRONTEND_E2E_DISPLAY:-}" ]; then
    export FRONTEND_E2E_DISPLAY=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi

fail() { echo "FAIL: $*"; [ -f "$out/demo.log" ] && sed 's/^/  demo: /' "$out/demo.log"; exit 1; }

rm -rf "$out" && mkdir -p "$out"
export SDL_AUDIODRIVER=dummy
"$demo" --window 540x960 --screenshot "$out/shot.png" --screenshot-at 5 \
    --events-out "$out/events.jsonl" >"$out/demo.log" 2>&1 &
pid=$!

wid=$(timeout 15 xdotool search --sync --name '^Spookhide$' | head -n 1)
[ -n "$wid" ] || { kill "$pid" 2>/dev/null; fail "the window did not appear"; }
sleep 0.5

# The joystick pad's centre is canvas (270, 310): window (135, 805) at 540x960.
xdotool mousemove --window "$wid" 135 805
xdotool mousedown 1
for x in 150 165 180 195 210; do
    xdotool mousemove --window "$wid" "$x" 790
    sleep 0.05
done
xdotool mouseup 1
xdotool windowfocus --sync "$wid" 2>/dev/null || true
xdotool key space

wait "$pid" || fail "the demo exited with status $?"
[ -s "$out/shot.png" ] || fail "no screenshot"
"$check" "$out/shot.png" 540 960 || fail "the screenshot is not the scene"

events="$out/events.jsonl"
[ -s "$events" ] || fail "no events recorded"
grep -q '"type":"pointer_down"' "$events" || fail "no pointer press"
grep -q '"type":"pointer_move"' "$events" || fail "no pointer movement"
grep -q '"type":"pointer_up"' "$events" || fail "no pointer release"
grep '"type":"key_down"' "$events" | grep -q '"key":"Space"' || fail "no Space key press"

# The press lands on the pad in canvas units (bottom-left origin, 1080 x 1920).
down=$(grep -m 1 '"type":"pointer_down"' "$events")
x=$(echo "$down" | sed -E 's/.*"x":([-0-9.]+).*/\1/')
y=$(echo "$down" | sed -E 's/.*"y":([-0-9.]+).*/\1/')
awk -v x="$x" -v y="$y" 'BEGIN { exit !(x > 250 && x < 290 && y > 290 && y < 330) }' ||
    fail "pointer press at canvas ($x, $y), expected near (270, 310)"
echo "PASS: $(wc -l <"$events") events, press at canvas ($x, $y)"
