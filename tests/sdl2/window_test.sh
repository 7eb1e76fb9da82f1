#!/bin/sh
# The desktop program in a real window on a virtual X display: the window's title, size and
# place, the device picture read back from the screen, the device choice resting between its key
# polls and still taking a key (it presents no frames), the pointer mapped back to surface pixels,
# the pause while the window lacks focus, Esc ending the program with status 0, and sound reaching
# the audio device (SDL's disk driver stands in for a sound card and keeps what it was given).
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

# within SECONDS COMMAND...: retries the command every 0.1 s until it succeeds or time is up.
within() {
  limit=$(( $1 * 10 )); shift
  while [ "$limit" -gt 0 ]; do
    "$@" && return 0
    sleep 0.1
    limit=$((limit - 1))
  done
  return 1
}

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
within 10 grep -q '[0-9]' "$work/display" 2>/dev/null || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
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
within 5 test -s "$work/pid" || fail "the program did not start"
game=$(cat "$work/pid")

find_window() { wid=$(xdotool search --onlyvisible --name '^quirp$' 2>/dev/null | head -n 1); [ -n "$wid" ]; }
within 15 find_window || fail "no window titled quirp appeared"

# 320x240 at the largest whole scale that fits 1024x768 is 3x, centred: 960x720 at (32, 24).
geometry=$(xwininfo -id "$wid" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
  /Width:/{w=$NF} /Height:/{h=$NF} END{print w "x" h "+" x "+" y}')
[ "$geometry" = "960x720+32+24" ] || fail "window geometry $geometry, expected 960x720+32+24"

# No window manager here: give the window the keyboard as one would.
timeout 5 xdotool windowfocus --sync "$wid" || fail "cannot focus the window"

convert "$bin/device.png" -alpha off "$work/device.png"
convert "$bin/combo.png" -alpha off "$work/combo.png"
convert "$bin/logo.png" -alpha off "$work/logo.png"

# grab FILE: the window's inside, shrunk back to 320x240 (each surface pixel is a 3x3 block).
grab() {
  import -silent -window root miff:- 2>/dev/null | convert - -crop 960x720+32+24 +repage -sample 320x240 "$1"
}

# shows PICTURE: the window's inside equals the picture pixel for pixel.
differing=unknown
shows() {
  grab "$work/shot.png" 2>/dev/null || return 1
  differing=$(compare -metric AE "$work/shot.png" "$1" null: 2>&1)
  [ "$differing" = "0" ]
}

within 15 shows "$work/device.png" || fail "the device picture is not on the screen ($differing pixels differ)"

# The device choice polls the keys without presenting frames: the runtime rests between polls
# instead of spinning. Its game thread goes to sleep about a hundred times a second (a spinning one
# never does, however busy the machine) and the program takes little of a core (a spinning one, all).
cpu_ticks() { awk '{print $14 + $15}' "/proc/$game/stat"; }
sleeps() { awk '/^voluntary_ctxt_switches/{print $2}' "/proc/$game/status"; }
ticks0=$(cpu_ticks); sleeps0=$(sleeps)
sleep 2
ticks1=$(cpu_ticks); sleeps1=$(sleeps)
slept=$((sleeps1 - sleeps0)); busy=$(( (ticks1 - ticks0) * 100 / (2 * $(getconf CLK_TCK)) ))
[ "$slept" -ge 50 ] || fail "the device choice spins: its thread slept $slept times in 2 s"
[ "$busy" -le 25 ] || fail "the device choice took $busy % of a core"

# X chooses the mouse pointer; the choice loop polls keys without presenting frames.
xdotool keydown x; sleep 0.3; xdotool keyup x
within 5 shows "$work/combo.png" || fail "the X key did not end the device choice"
within 5 shows "$work/logo.png" || fail "the second splash picture did not follow"
moved_on() { ! shows "$work/logo.png"; }
within 5 moved_on || fail "the menus did not follow the splash pictures"

# The game draws its pointer glyph where the pointer is: moving it from surface pixel
# (100, 100) to (200, 150), i.e. screen (332, 324) to (632, 474) at 3x, changes the picture
# around those two places only.
xdotool mousemove 332 324; sleep 0.3; grab "$work/at1.png"
xdotool mousemove 632 474; sleep 0.3; grab "$work/at2.png"
box=$(convert "$work/at1.png" "$work/at2.png" -compose difference -composite -colorspace gray \
  -threshold 0 -trim -format '%X %Y %w %h' info: | tr -d +)
echo "$box" | awk '{ l = $1; t = $2; r = $1 + $3 - 1; b = $2 + $4 - 1
  exit !(l >= 88 && l <= 100 && t >= 88 && t <= 100 && r >= 200 && r <= 212 && b >= 150 && b <= 162) }' ||
  fail "the pointer glyph did not follow the pointer: changes in the box '$box' (x y w h)"

titled() { [ "$(xdotool getwindowname "$wid" 2>/dev/null)" = "$1" ]; }
root=$(xwininfo -root | awk '/Window id:/{print $4}')
timeout 5 xdotool windowfocus --sync "$root" || fail "cannot take the focus away"
within 5 titled "quirp <pause>" || fail "no pause while the window lacks focus: '$(xdotool getwindowname "$wid")'"
timeout 5 xdotool windowfocus --sync "$wid" || fail "cannot give the focus back"
within 5 titled "quirp" || fail "the title was not restored after the pause"

xdotool keydown Escape
within 5 test -s "$work/status" || fail "Esc did not end the program"
game=
xdotool keyup Escape 2>/dev/null
status=$(cat "$work/status")
[ "$status" -eq 0 ] || fail "the program ended with status $status after Esc"
# The splash sound and the menu music were played: the device got samples well above silence.
peak=$(od -An -v -t d2 -w2 "$work/audio.raw" 2>/dev/null | awk '{v = $1 < 0 ? -$1 : $1; if (v > p) p = v} END {print p + 0}')
[ "$peak" -gt 2000 ] || fail "no sound reached the audio device (peak $peak)"
echo "PASS"
