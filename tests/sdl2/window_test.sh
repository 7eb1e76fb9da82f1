#!/bin/sh
# The desktop program in a real window on a virtual X display: the window's title, size and
# place; the device picture read back from the screen; the device choice resting between its key
# polls and still taking a key (it presents no frames); the splash pictures and the menu in order,
# the menu as the host's headless build draws it; the pointer mapped back to surface pixels; the
# pause while the window lacks focus; Esc ending the program with status 0; and sound reaching the
# audio device (SDL's disk driver stands in for a sound card and keeps what it was given).
# Usage: window_test.sh BIN_DIR (the build's bin folder with quirp and the generated assets).
set -u
bin=${1:?usage: window_test.sh BIN_DIR}
work=$(mktemp -d)
xvfb= game= runner=

cleanup() {
  [ -n "$game" ] && kill -9 "$game" 2>/dev/null
  [ -n "$runner" ] && wait "$runner" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 2' INT TERM

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/game.log" ] && sed 's/^/quirp: /' "$work/game.log" >&2
  exit 1
}

here=$(cd "$(dirname "$0")" && pwd)
. "$here/../screen.sh"

for tool in Xvfb xdotool xwininfo import compare convert; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps installs it)"
done
for asset in device.png combo.png logo.png hc.txt; do
  [ -f "$bin/$asset" ] || fail "$bin/$asset is missing: build the quirp target"
done

# A copy of its own, so the game's files in bin/ are not shared with tests running meanwhile.
mkdir "$work/game"
cp "$bin/quirp" "$bin"/*.png "$bin"/*.wav "$bin"/hc.txt "$work/game/" || fail "cannot copy the program"
cp "$bin"/*.mp3 "$work/game/" 2>/dev/null

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
within 60 grep -q '[0-9]' "$work/display" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=:$(tr -dc '0-9' <"$work/display")
export DISPLAY
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw"

# The exit status is kept in a file: a finished child is not gone until it is waited for.
(
  "$work/game/quirp" >"$work/game.log" 2>&1 &
  echo $! >"$work/pid"
  wait $!
  echo $? >"$work/status"
) 2>/dev/null &
runner=$!
within 30 test -s "$work/pid" || fail "the program did not start"
game=$(cat "$work/pid")

find_window() { wid=$(xdotool search --onlyvisible --name '^quirp$' 2>/dev/null | head -n 1); [ -n "$wid" ]; }
within 60 find_window || fail "no window titled quirp appeared"

# 320x240 at the largest whole scale that fits 1024x768 is 3x, centred: 960x720 at (32, 24).
surface_area "$wid"
[ "$area" = "960x720+32+24" ] || fail "window geometry $area, expected 960x720+32+24"

# No window manager here: give the window the keyboard as one would.
timeout 30 xdotool windowfocus --sync "$wid" || fail "cannot focus the window"

for picture in device combo logo; do opaque "$bin/$picture.png" "$work/$picture.png"; done

within 60 shows "$work/device.png" || fail "the device picture is not on the screen ($differing pixels differ)"

# The device choice polls the keys without presenting frames: the runtime rests between polls
# instead of spinning. Its busiest thread is checked over 3 s: a resting thread leaves the core of
# its own accord at every rest (about a hundred times a second, still over a hundred under a load of
# 40 on 8 cores) and is seldom preempted in its short polls; a spinning one never leaves of its own
# accord, so its switches, if any, are preemptions. Counts, not shares of time: those vary with the
# machine's load, and a spinner's share of a busy machine can be as small as a resting thread's.
switches() {  # per thread: its id, nanoseconds on a core, voluntary and forced switches
  for task in /proc/"$game"/task/*; do
    echo "${task##*/} $(cut -d' ' -f1 "$task/schedstat") $(awk '/^voluntary_ctxt/{v = $2} /^nonvoluntary_ctxt/{n = $2}
      END {print v, n}' "$task/status")"
  done
}
switches >"$work/switches0"
sleep 3
switches >"$work/switches1"
busiest=$(awk 'NR == FNR {c[$1] = $2; v[$1] = $3; n[$1] = $4; next}
  ($1 in c) && $2 - c[$1] >= most {most = $2 - c[$1]; line = ($3 - v[$1]) " " ($4 - n[$1])} END {print line}' \
  "$work/switches0" "$work/switches1")
rested=${busiest% *} preempted=${busiest#* }
[ "$rested" -ge 30 ] && [ "$rested" -ge $((2 * preempted)) ] ||
  fail "the device choice spins: in 3 s its busiest thread rested $rested times and was preempted $preempted times"

# The menu as the host's headless build draws it, with the game's pointer glyph at surface pixel
# (100, 100) and then at (200, 150): screen (332, 324) and (632, 474) at 3x.
printf '0 mouse 100 100\n1 key 45 down\n2 key 45 up\n40 mouse 200 150\n' >"$work/menu.script"
reference_frames "$bin/quirp-headless" "$bin" "$work/menu.script" 30:"$work/menu1.png" 60:"$work/menu2.png" ||
  fail "the host's headless build drew no menu"
xdotool mousemove 332 324

# X chooses the mouse pointer; the two splash pictures (2 s each) and then the menu follow.
expect_sequence "$work/device.png" "$work/combo.png" "$work/logo.png" "$work/menu1.png"
xdotool keydown x
watch_sequence 120 2 ||
  { xdotool keyup x; fail "device picture, splash pictures, menu: seen$seen"; }
xdotool keyup x

# The game draws its pointer glyph where the pointer is, mapped back to surface pixels.
xdotool mousemove 632 474
within 60 shows "$work/menu2.png" || fail "the pointer glyph did not follow the pointer ($differing pixels differ)"

titled() { [ "$(xdotool getwindowname "$wid" 2>/dev/null)" = "$1" ]; }
root=$(xwininfo -root | awk '/Window id:/{print $4}')
timeout 30 xdotool windowfocus --sync "$root" || fail "cannot take the focus away"
within 60 titled "quirp <pause>" || fail "no pause while the window lacks focus: '$(xdotool getwindowname "$wid")'"
timeout 30 xdotool windowfocus --sync "$wid" || fail "cannot give the focus back"
within 60 titled "quirp" || fail "the title was not restored after the pause"

xdotool keydown Escape
within 60 test -s "$work/status" || fail "Esc did not end the program"
game=
xdotool keyup Escape 2>/dev/null
status=$(cat "$work/status")
[ "$status" -eq 0 ] || fail "the program ended with status $status after Esc"
# The splash sound and the menu music were played: the device got samples well above silence.
peak=$(od -An -v -t d2 -w2 "$work/audio.raw" 2>/dev/null | awk '{v = $1 < 0 ? -$1 : $1; if (v > p) p = v} END {print p + 0}')
[ "$peak" -gt 2000 ] || fail "no sound reached the audio device (peak $peak)"
echo "PASS"
