#!/bin/sh
# window_test.sh QUIRP_EXE OUTDIR — the real Windows window under Wine and Xvfb: the device
# picture shows, X chooses the mouse and the menu appears, Esc ends the program.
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
sleep 1
"$here/../../scripts/wine-run" "$exe" >"$out/quirp.log" 2>&1 &
pid=$!
fail() { echo "FAIL: $*"; cat "$out/quirp.log"; exit 1; }
shot() { import -window root "$out/$1.png" 2>/dev/null; }
colours() { convert "$out/$1.png" -format %k info:; }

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
sleep 7
shot menu
cmp -s "$out/device.png" "$out/menu.png" && fail "the screen did not change after X"
[ "$(colours menu)" -gt 8 ] || fail "the menu is not shown"

xdotool windowfocus "$win" keydown Escape
for _ in $(seq 1 20); do
  kill -0 "$pid" 2>/dev/null || { pid=""; echo "ok: device picture, menu, Esc ended the program"; exit 0; }
  sleep 0.5
done
fail "Esc did not end the program"
