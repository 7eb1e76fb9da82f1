#!/bin/sh
# device_test.sh QUIRP_GP2X_ZIP OUTDIR — the handheld program itself under qemu-arm, its devices
# stood in for by files (qemu looks up absolute paths under -L first): button A held chooses the
# device choice, the menu reaches the framebuffer as RGB565, both volume buttons end the program.
set -u
zip=$1; out=$2
rm -rf "$out"; mkdir -p "$out/root/dev"
# The zip holds one folder, quirp/, as it would be copied to the SD card.
( cd "$out" && unzip -q "$zip" ) && [ -f "$out/quirp/quirp.gpe" ] || { echo "FAIL: no quirp/quirp.gpe in $zip"; exit 1; }
# The button word, little-endian, and one RGB565 pixel of the first framebuffer as 4 hex digits.
word() {
  w=$1
  # shellcheck disable=SC2059
  printf "$(printf '\\%03o\\%03o\\%03o\\%03o' $((w & 255)) $((w >> 8 & 255)) $((w >> 16 & 255)) $((w >> 24 & 255)))" > "$out/root/dev/GPIO"
}
pixel() { od -An -t x2 -j $((($2 * 320 + $1) * 2)) -N 2 "$out/root/dev/fb0" | tr -d ' '; }
head -c 153600 /dev/zero > "$out/root/dev/fb0"
head -c 153600 /dev/zero > "$out/root/dev/fb1"
word $((1 << 12))   # A
( cd "$out/quirp" && exec qemu-arm -cpu ti925t -L "$out/root" ./quirp.gpe ) > "$out/quirp.log" 2>&1 &
pid=$!
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; cat "$out/quirp.log"; exit 1; }

# The two splash pictures hold 2 s each; then the menu runs. Its energy bar is full and green.
for _ in $(seq 1 240); do
  [ "$(pixel 100 183)" = "1fe0" ] && break
  sleep 0.5
done
[ "$(pixel 100 183)" = "1fe0" ] || fail "no green energy bar in the framebuffer (pixel $(pixel 100 183))"
[ "$(pixel 2 183)" != "1fe0" ] || fail "the bar starts left of x 5"

word $(( (1 << 16) | (1 << 17) ))   # volume up + down: Esc
for _ in $(seq 1 120); do
  kill -0 "$pid" 2>/dev/null || { wait "$pid"; status=$?; [ $status -eq 0 ] || fail "exit status $status"; echo "ok: device chosen with A, menu on the framebuffer, volume chord ended it"; exit 0; }
  sleep 0.5
done
fail "both volume buttons did not end the program"
