#!/bin/sh
# window_test.sh QUIRP_EXE SESSION HOST_HEADLESS OUTDIR: the real Windows window under Wine, in the
# Windows tests' session (scripts/wine-session: its prefix, wineserver and Xvfb display). The
# device picture shows; X chooses the mouse and the two splash pictures and then the menu follow in
# that order, the menu as the host's headless build draws it; the game pauses while the window lacks
# the keyboard focus and resumes when it gets it back without a click; Esc ends the program.
set -u
exe=$1 session=$2 headless=$3 work=$4
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../screen.sh"
mkdir -p "$work"; rm -f "$work"/*.png "$work"/*.log
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; cat "$work/quirp.log" 2>/dev/null; exit 1; }
wine_run() { "$here/../../scripts/wine-run" --session "$session" "$@"; }

[ -s "$session/display" ] || fail "no Wine session in $session (the test's fixture starts it)"
DISPLAY=$(cat "$session/display"); export DISPLAY
assets=$(dirname "$exe")
for picture in device combo logo; do opaque "$assets/$picture.png" "$work/$picture.png" || fail "no $picture.png"; done

# The pointer rests on surface pixel (100, 100) throughout; the host draws the menu with it there.
printf '0 mouse 100 100\n1 key 45 down\n2 key 45 up\n' >"$work/menu.script"
reference_frames "$headless" "$assets" "$work/menu.script" 30:"$work/menu.png" ||
  fail "the host's headless build drew no menu"

# Wine leaves activating a window to the window manager (WM_TAKE_FOCUS) unless UseTakeFocus is
# off; there is none here, so it is turned off: a focus change is then an activation, as on a desktop.
wine_run reg add 'HKCU\Software\Wine\X11 Driver' /v UseTakeFocus /t REG_SZ /d N /f >"$work/reg.log" 2>&1 ||
  fail "cannot set UseTakeFocus: $(cat "$work/reg.log")"
wine_run "$exe" >"$work/quirp.log" 2>&1 &
pid=$!

find_window() { win=$(xdotool search --onlyvisible --name '^quirp$' 2>/dev/null | head -n 1); [ -n "$win" ]; }
within 120 find_window || fail "no window titled quirp"
surface_area "$win"
[ "$scale" -ge 1 ] || fail "the window is smaller than the surface: $area"
x0=$(echo "$area" | cut -d+ -f2) y0=$(echo "$area" | cut -d+ -f3)
xdotool mousemove $((x0 + 100 * scale + scale / 2)) $((y0 + 100 * scale + scale / 2))
timeout 30 xdotool windowfocus --sync "$win" || fail "cannot focus the window"

within 60 shows "$work/device.png" || fail "the device picture is not shown ($differing pixels differ)"
# The device choice waits for a key, so the device picture is first; each splash picture holds 2 s.
expect_sequence "$work/device.png" "$work/combo.png" "$work/logo.png" "$work/menu.png"
xdotool keydown x
watch_sequence 120 2 ||
  { xdotool keyup x; fail "device picture, splash pictures, menu: seen$seen"; }
xdotool keyup x
echo "pictures seen in order:$seen"

titled() { [ "$(xdotool getwindowname "$win" 2>/dev/null)" = "$1" ]; }
root=$(xwininfo -root | awk '/Window id:/{print $4}')
timeout 30 xdotool windowfocus --sync "$root" || fail "cannot take the focus away"
within 60 titled "quirp <pause>" || fail "no pause without the focus: '$(xdotool getwindowname "$win")'"
timeout 30 xdotool windowfocus --sync "$win" || fail "cannot give the focus back"
within 60 titled "quirp" || fail "the pause did not lift when the focus came back: '$(xdotool getwindowname "$win")'"

xdotool keydown Escape
gone() { ! kill -0 "$pid" 2>/dev/null; }
within 60 gone || fail "Esc did not end the program"
xdotool keyup Escape
pid=""
echo "ok: device picture, splash pictures and menu in order, pause and resume, Esc ended the program"
