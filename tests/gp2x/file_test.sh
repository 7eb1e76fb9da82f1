#!/bin/sh
# file_test.sh QUIRP_GP2X_ZIP OUTDIR — the handheld program under qemu-arm with a highscore file
# that is no regular file (a FIFO found only by the name lookup without regard to case, a folder):
# runtime error 3 at start-up, at once, where an open would have waited for ever.
set -u
zip=$1; out=$2
fail() { echo "FAIL: $*"; exit 1; }
for case in fifo folder; do
  dir=$out/$case
  rm -rf "$dir"; mkdir -p "$dir/root/dev"
  ( cd "$dir" && unzip -q "$zip" ) && [ -f "$dir/quirp/quirp.gpe" ] || fail "no quirp/quirp.gpe in $zip"
  head -c 153600 /dev/zero > "$dir/root/dev/fb0"
  head -c 153600 /dev/zero > "$dir/root/dev/fb1"
  head -c 4 /dev/zero > "$dir/root/dev/GPIO"
  rm -f "$dir/quirp/hc.txt"
  if [ $case = fifo ]; then mkfifo "$dir/quirp/HC.TXT"; else mkdir "$dir/quirp/hc.txt"; fi
  ( cd "$dir/quirp" && exec timeout 60 qemu-arm -cpu ti925t -L "$dir/root" ./quirp.gpe ) > "$dir/quirp.log" 2>&1
  status=$?
  [ $status -eq 3 ] || { cat "$dir/quirp.log"; fail "$case as the highscore file: exit status $status, not 3"; }
done
echo "ok: a FIFO or a folder as the highscore file is runtime error 3 at start-up"
