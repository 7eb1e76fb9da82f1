#!/bin/sh
# window_test.sh QUIRP_EXE OUTDIR — the real Windows window under Wine and Xvfb: the device
# picture shows, X chooses the mouse and the menu appears, the game pauses while the window lacks
# the keyboard focus and resumes when it gets it back without a click, Esc ends the program.
set -u
exe=$1; out=$2
mkdir -p "$out"; rm -f "$out"/*.png
here=$(cd "$(dirname "$0")" && pwd)
display=:$(( 90 + $$ % 50 ))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb=$!
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; kill "$xvfb" 2>/dev/null; }
trap cleanup EXIT
export DISPLAY=$display
# A prefix of its own: a wineserver that other tests started without this display would own
# the desktop, and the window would never reach Xvfb.
export WINEPREFIX="$out/../wineprefix-window"
# Wine leaves activating a window to the window manager (WM_TAKE_FOCUS) unless UseTakeFocus is
# off; there is none here, so it is turned off: a focus change is then an activation, as on a desktop.
"$here/../../scripts/wine-run" reg add 'HKCU\Software\Wine\X11 Driver' /v UseTakeFocus /t REG_SZ /d N /f \
  >"$out/reg.log" 2>&1 || { echo "FAIL: cannot set UseTakeFocus"; cat "$out/reg.log"; exit 1; }
sleep 1
"$here/../../scripts/wine-run" "$exe" >"$out/quirp.log" 2>&1 &
pid=$!
fail() { echo "FAIL: $*"; cat "$out/quirp.log"; exit 1; }
shot() { import -window root "$out/$1.png" 2>/dev/null; }
colours() { convert "$out/$1.png" -format %k info:; }
differs() { [ "$(compare -metric AE "$out/$1.png" "$out/$2.png" null: 2>&1)" != "0" ]; }

win=""
for _ in $(seq 1 120); do
  win=$(xdotool search --name '^quirp' 2>/dev/null | head -1)
  [ -n "$win" ] && break
  sleep 1
done
[ -n "$win" ] || fail "no window titled quirp"
xdotool windowfocus "$win" 2>/dev/null
sleep 2
shot device
[ "$(colours device)" -gt 8 ] || fail "the device picture is not shown"

xdotool windowfocus "$win" key --delay 200 x
# Two splash pictures of 2 s each come before the menu: three changes of picture in all.
cp "$out/device.png" "$out/last.png"
changes=0
for _ in $(seq 1 120); do
  sleep 0.5
  shot now
  if differs now last; then changes=$((changes + 1)); cp "$out/now.png" "$out/last.png"; fi
  [ $changes -ge 3 ] && break
done
[ $changes -ge 3 ] || fail "only $changes changes of picture after X (device, splash, splash, menu)"
shot menu
[ "$(colours menu)" -gt 8 ] || fail "the menu is not shown"

titled() { [ "$(xdotool getwindowname "$win" 2>/dev/null)" = "$1" ]; }
within() {
  limit=$(( $1 * 2 )); shift
  while [ "$limit" -gt 0 ]; do "$@" && return 0; sleep 0.5; limit=$((limit - 1)); done
  return 1
}
root=$(xwininfo -root | awk '/Window id:/{print $4}')
xdotool windowfocus "$root"
within 10 titled "quirp <pause>" || fail "no pause without the focus: '$(xdotool getwindowname "$win")'"
xdotool windowfocus "$win"
within 10 titled "quirp" || fail "the pause did not lift when the focus came back: '$(xdotool getwindowname "$win")'"

xdotool windowfocus "$win" keydown Escape
for _ in $(seq 1 20); do
  kill -0 "$pid" 2>/dev/null || { pid=""; echo "ok: device picture, menu, pause and resume, Esc ended the program"; exit 0; }
  sleep 0.5
done
fail "Esc did not end the program"
