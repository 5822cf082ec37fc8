#!/usr/bin/env bash
# The whole flow of the shipped game on the real binary, headless, each case from a fresh data
# folder, checking the player record and the analytics log at each step:
#   lost_and_retried  level 1 with sound and vibration switched off in the pause screen, then
#                     lost on time (no failure haptic: vibration is off), retried: the retry
#                     reports Start again with the same index, and the restart stores the
#                     switches; a second run of the program starts muted with them.
#   random_after_last the autoplayer wins the last level: random mode is stored, and the next
#                     level is drawn among the others and reports the random-level text.
#   first_run         the autoplayer from a new player: the tutorial room, then the rooms
#                     after it, one level a step in the log and in the record.
#   picture_scene     the picture-tutorial scene, played by the autoplayer: its pictures, the
#                     start screen and the level's end.
# Usage: flow_e2e.sh CASE SPOOKHIDE ASSETS OUT_DIR
set -u
case_name=$1 bin=$2 assets=$3 out=$4
rm -rf "$out" && mkdir -p "$out/data"
d="$out/data" t="$out/trace.jsonl"
fail() {
    echo "FAIL: $*"
    [ -f "$t" ] && grep -E '"type":"(state|save|restart|analytics)"' "$t" | sed 's/^/  /' | tail -n 40
    exit 1
}
# The analytics log as one line per event: a design event's name, or "Status progression".
events() {
    sed -E -e 's/^.*"event":"([^"]*)".*"kind":"design".*$/\1/' \
        -e 's/^.*"kind":"progression","progression":"([^"]*)","status":"([A-Za-z]*)".*$/\2 \1/' \
        "$1"
}
# The saved records in the trace's save events, one line each, quotes unescaped.
saves() { grep '"type":"save"' "$t" | sed -E 's/.*"value":"(.*)"}$/\1/; s/\\"/"/g'; }
# A field of a record line: field RECORD NAME
field() { sed -E "s/.*\"$2\":([^,}]*).*/\1/" <<<"$1"; }
stored() { grep '"saveKey"' "$d/prefs.json" | sed -E 's/.*"saveKey": *"(.*)",?$/\1/; s/\\"/"/g'; }
states() { grep '"type":"state"' "$t" | sed 's/.*"from":"\([A-Za-z0-9]*\)","to":"\([A-Za-z0-9]*\)".*/\1>\2/' | tr '\n' ' '; }
frame_of() { grep -m1 "$1" "$t" | sed 's/^{"frame":\([0-9]*\),.*/\1/'; }
at() { grep -m1 "$1" "$t" | sed 's/.*"t":\([0-9.]*\).*/\1/'; }
noErrors() {
    grep -q '"allowed":false' "$t" && fail "a state change was refused"
    grep -q '"level":"error"' "$t" && fail "error lines: $(grep '"level":"error"' "$t" | head -3)"
    return 0
}
expect_events() {
    local got
    got=$(events "$d/analytics.jsonl" | paste -sd '|')
    [ "$got" = "$1" ] || fail "analytics log: $got"$'\n'"  expected:    $1"
}
# The shipped level list, for the number of levels and their time limits.
container="$assets/config/LevelContainer.json"
mapfile -t prefabs < <(grep -o '"prefab": *"[^"]*"' "$container" | sed 's/.*"\([^"]*\)"$/\1/')
levels=${#prefabs[@]}
time_to_lose() { grep -o '"TimeToLose": *[0-9.]*' "$assets/${prefabs[$1]}" | sed 's/.*: *//'; }

case "$case_name" in
lost_and_retried)
    echo '{"saveKey":"{\"CurrentLevelIndex\":1,\"WasTutorial\":true}"}' >"$d/prefs.json"
    limit=$(time_to_lose 1)
    # Start, switch both off in the pause screen (a second of frames at time scale 0), then
    # stand still until the time is up; try again, start the retry and pause it (the pause
    # screen pops in with a sound).
    lost=$(awk -v l="$limit" 'BEGIN { print 0.5 + 1 + l }')
    {
        echo '{"t":0.5,"tap":"TapToStartButton"}'
        echo '{"t":1.0,"tap":"PauseButton"}'
        echo '{"t":1.4,"tap":"SoundButton"}'
        echo '{"t":1.6,"tap":"VibroButton"}'
        echo '{"t":2.0,"tap":"ClosePauseButton"}'
        awk -v s="$lost" 'BEGIN { printf "{\"t\":%.1f,\"tap\":\"TryAgainButton\"}\n", s + 2 }'
        awk -v s="$lost" 'BEGIN { printf "{\"t\":%.1f,\"tap\":\"TapToStartButton\"}\n", s + 4 }'
        awk -v s="$lost" 'BEGIN { printf "{\"t\":%.1f,\"tap\":\"PauseButton\"}\n", s + 5 }'
    } >"$out/script.jsonl"
    seconds=$(awk -v s="$lost" 'BEGIN { print s + 6 }')
    "$bin" --headless --assets "$assets" --seconds "$seconds" --data-dir "$d" \
        --input "$out/script.jsonl" --trace "$t" >"$out/run.log" 2>&1 || fail "exit code $?"
    noErrors
    [ "$(states)" = "Loading>TapToStart TapToStart>Game Game>Lose Loading>TapToStart TapToStart>Game " ] ||
        fail "state changes: $(states)"
    # Lost when the play time (the paused second not counted) reaches the limit.
    played=$(awk -v a="$(at '"to":"Game"')" -v b="$(at '"to":"Lose"')" 'BEGIN { print b - a }')
    awk -v d="$played" -v l="$limit" 'BEGIN { exit !(d > l - 0.02 && d < l + 0.02) }' ||
        fail "lost after $played s of play, not $limit"
    grep -q '"type":"haptic"' "$t" && fail "a haptic with vibration off: $(grep -m1 '"type":"haptic"' "$t")"
    expect_events "game start|level start|Start 1|Fail 1|level start|Start 1"
    # The switches reach the store with the restart (the try-again tap), not with the taps:
    # the first save is the restart's, and the run's end saves the same record again.
    [ "$(saves | wc -l)" -eq 2 ] || fail "saves: $(saves)"
    switched=$(frame_of '"type":"click","object":"VibroButton"')
    restart=$(frame_of '"type":"restart"')
    [ "$(frame_of '"type":"save"')" = "$restart" ] && [ "$switched" -lt "$restart" ] ||
        fail "first save in frame $(frame_of '"type":"save"'), switches in $switched, restart in $restart"
    for r in "$(saves | sed -n 1p)" "$(stored)"; do
        [ "$(field "$r" CurrentLevelIndex)" = 1 ] && [ "$(field "$r" IsSoundOn)" = false ] &&
            [ "$(field "$r" IsVibroOn)" = false ] && [ "$(field "$r" WasTutorial)" = true ] &&
            [ "$(field "$r" IsLevelRandom)" = false ] || fail "record: $r"
    done
    # Sounds play at listener volume 1 until the switch, at 0 after it and in the retry.
    muted=$(frame_of '"type":"click","object":"SoundButton"')
    grep '"type":"sound"' "$t" | awk -v m="$muted" -F'[:,]' '
        { f = $2; v = $0; sub(/.*"listenerVolume":/, "", v); sub(/[,}].*/, "", v)
          if ((f <= m && v + 0 != 1) || (f > m + 1 && v + 0 != 0)) { print; bad = 1 } }
        END { exit bad }' || fail "sounds at the wrong listener volume"
    grep -q "\"type\":\"sound\".*\"listenerVolume\":0" <(sed -n "/\"frame\":$restart,/,\$p" "$t") ||
        fail "no sound in the retry"

    # The next run of the program reads the switches: muted from its first sound on, and
    # the log goes on with a new "game start".
    printf '%s\n' '{"t":0.5,"tap":"TapToStartButton"}' '{"t":1.0,"tap":"PauseButton"}' >"$out/again.jsonl"
    "$bin" --headless --assets "$assets" --seconds 2 --data-dir "$d" --input "$out/again.jsonl" \
        --trace "$t" >"$out/again.log" 2>&1 || fail "second run: exit code $?"
    noErrors
    grep -q '"type":"sound"' "$t" || fail "no sound in the second run"
    grep '"type":"sound"' "$t" | grep -qv '"listenerVolume":0' &&
        fail "unmuted sound: $(grep '"type":"sound"' "$t" | grep -v '"listenerVolume":0' | head -1)"
    expect_events "game start|level start|Start 1|Fail 1|level start|Start 1|game start|level start|Start 1"
    r=$(stored)
    [ "$(field "$r" IsSoundOn)" = false ] && [ "$(field "$r" IsVibroOn)" = false ] || fail "record: $r"
    ;;
random_after_last)
    last=$((levels - 1))
    echo "{\"saveKey\":\"{\\\"CurrentLevelIndex\\\":$last,\\\"WasTutorial\\\":true}\"}" >"$d/prefs.json"
    # The seed loses the last level twice, wins it on a retry, and then plays a drawn level.
    "$bin" --autoplay --headless --assets "$assets" --levels 4 --seconds 500 --seed 1 \
        --data-dir "$d" --trace "$t" >"$out/account.txt" 2>&1 || fail "exit code $?"
    noErrors
    log=$(events "$d/analytics.jsonl")
    won=$(grep -n -m1 '^Complete' <<<"$log" | cut -d: -f1)
    [ -n "$won" ] || fail "the last level was never won:"$'\n'"$(tail -n 8 "$out/account.txt")"
    # Before the win: the last level's index; from the win on, random mode's text (a loss
    # still names the index it lost).
    head -n "$won" <<<"$log" | grep -E '^(Start|Complete|Fail)' | grep -vqE " $last$" &&
        fail "before the switch: $(head -n "$won" <<<"$log" | paste -sd '|')"
    text="Random Level. All levels are complited."
    after=$(tail -n +"$((won + 1))" <<<"$log")
    grep -qxF "Start $text" <<<"$after" || fail "no random-mode Start: $(paste -sd '|' <<<"$after")"
    grep -E '^(Start|Complete)' <<<"$after" | grep -vqxE "(Start|Complete) $text" &&
        fail "after the switch: $(paste -sd '|' <<<"$after")"
    # The win stores random mode and a drawn level that is neither the last nor the tutorial.
    first_win_save=$(saves | awk -F'"CurrentLevelIndex":' -v l="$last" '{ split($2, a, ","); if (a[1] != l) { print; exit } }')
    [ -n "$first_win_save" ] || fail "no record after the win: $(saves)"
    next=$(field "$first_win_save" CurrentLevelIndex)
    [ "$(field "$first_win_save" IsLevelRandom)" = true ] && [ "$next" -ge 1 ] && [ "$next" -lt "$last" ] ||
        fail "record after the win: $first_win_save"
    grep -qE "\"type\":\"summary\".*\"level\":$next[,}]" "$t" || grep -q '"IsLevelRandom\\":true' "$t" ||
        fail "the drawn level was not played"
    r=$(stored)
    [ "$(field "$r" IsLevelRandom)" = true ] || fail "random mode not stored: $r"
    ;;
first_run)
    # A new player: no record at all. The autoplayer plays the tutorial room, level 1 (which
    # opens in the tutorial state) and level 2.
    rmdir "$d"
    "$bin" --autoplay --headless --assets "$assets" --levels 3 --seconds 400 --seed 1 \
        --data-dir "$d" --trace "$t" >"$out/account.txt" 2>&1 || fail "exit code $?"
    noErrors
    grep -qE '^  level 0 \(tutorial\) won in ' "$out/account.txt" || fail "the tutorial was not won"
    # Each level's load reports its index; each win its Complete; each restart stores where
    # the player goes next. A loss is tried again at the same index.
    events "$d/analytics.jsonl" | awk '
        NR == 1 { if ($0 != "game start") bad = "first " $0; next }
        $0 == "game start" { bad = "game start again"; next }
        $0 == "level start" { loaded++; next }
        $1 == "Start" { if ($2 != level) bad = "Start " $2 " at level " level; next }
        $1 == "Fail" { if ($2 != level) bad = "Fail " $2 " at level " level; next }
        $1 == "Complete" { if ($2 != level) bad = "Complete " $2 " at level " level; level++; next }
        { bad = "unexpected " $0 }
        BEGIN { level = 0 }
        END { if (bad) { print bad; exit 1 } if (level < 2) { print "won " level " levels"; exit 1 } }' ||
        fail "analytics log: $(events "$d/analytics.jsonl" | paste -sd '|')"
    # Records: level 1 after the tutorial with the tutorial still to do; done from level 1 on.
    # (A tutorial restarted by a person who noticed the monster saves level 0 first.)
    n=$(saves | grep -n -m1 '"CurrentLevelIndex":1,' | cut -d: -f1)
    [ -n "$n" ] && saves | sed -n "${n}p" | grep -q '"CurrentLevelIndex":1,"IsLevelRandom":false,"WasTutorial":false,' ||
        fail "after the tutorial: $(saves | sed -n "${n:-1}p")"
    saves | sed -n "$((n + 1)),\$p" | grep -qv '"WasTutorial":true' && fail "records: $(saves)"
    # The run quits on the win screen of the level it last started, before the next-level
    # tap: the win is kept, so the record holds the level after it.
    last=$(events "$d/analytics.jsonl" | grep '^Start' | tail -n 1 | cut -d' ' -f2)
    states | grep -qE 'Win $' || fail "the run did not end on a win: $(states)"
    [ "$(field "$(stored)" CurrentLevelIndex)" = "$((last + 1))" ] ||
        fail "stored: $(stored), last started $last and won"
    ;;
picture_scene)
    # The pictures, the level (the tutorial room, played with the start screen), its win, and
    # the next level, which skips the pictures: the record says they have been seen.
    "$bin" --autoplay --headless --assets "$assets" --scene scenes/picture-tutorial.json \
        --levels 2 --seconds 300 --seed 1 --data-dir "$d" --trace "$t" >"$out/account.txt" 2>&1 ||
        fail "exit code $?"
    noErrors
    [ "$(grep -c '"type":"click","object":"TutorialImageButton"' "$t")" -eq 3 ] ||
        fail "not three taps on the pictures"
    states | grep -qE '^Loading>Tutorial Tutorial>TapToStart TapToStart>Game Game>Win Loading>TapToStart TapToStart>Game Game>(Win|Lose) $' ||
        fail "state changes: $(states)"
    r=$(saves | sed -n 1p)
    [ "$(field "$r" CurrentLevelIndex)" = 1 ] && [ "$(field "$r" WasTutorial)" = true ] ||
        fail "record after the win: $r"
    if grep -qE 'Game>Win $' <<<"$(states)"; then status=Complete; else status=Fail; fi
    expect_events "game start|level start|Start 0|Complete 0|level start|Start 1|$status 1"
    ;;
*) fail "unknown case $case_name" ;;
esac
echo "PASS: flow_e2e.$case_name"
