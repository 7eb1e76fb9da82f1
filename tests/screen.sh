# Sourced by the window tests: waiting on conditions, and reading the game's 320x240 surface back
# from a virtual X screen to compare it with pictures, pixel for pixel.

# within SECONDS COMMAND...: retries the command every 0.1 s until it succeeds or time is up.
# The limits are generous: they only matter when something is wrong.
within() {
  limit=$(( $1 * 10 )); shift
  while [ "$limit" -gt 0 ]; do
    "$@" && return 0
    sleep 0.1
    limit=$((limit - 1))
  done
  return 1
}

# surface_area WINDOW: sets `area` (WxH+X+Y) to the window's inside on the screen, where a
# 320x240 surface is drawn at a whole scale.
surface_area() {
  area=$(xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{print w "x" h "+" x "+" y}')
  scale=$(( ${area%%x*} / 320 ))
}

# grab FILE: the area shrunk back to 320x240 (each surface pixel is a block of scale x scale).
grab() {
  import -silent -window root miff:- 2>/dev/null | convert - -crop "$area" +repage -sample 320x240 "$1"
}

# same FILE PICTURE: the two pictures are equal pixel for pixel (`differing` counts those that are not).
differing=unknown
same() {
  differing=$(compare -metric AE "$1" "$2" null: 2>&1)
  [ "$differing" = "0" ]
}

# shows PICTURE: the surface on the screen is the picture.
shows() {
  grab "$work/shot.png" 2>/dev/null || return 1
  same "$work/shot.png" "$1"
}

# opaque PICTURE OUT: the picture without its alpha channel, as the screen shows it.
opaque() { convert "$1" -alpha off "$2"; }

# reference_frames HEADLESS ASSETS SCRIPT FRAME:FILE...: frames of the host's headless game playing
# SCRIPT (its own format: FRAME key CODE down|up, FRAME mouse X Y), written as PNG files.
reference_frames() {
  headless=$1 assets=$2 script=$3; shift 3
  set -- $(for shot in "$@"; do printf -- '--shot %s ' "$shot"; done)
  last=$(printf '%s\n' "$@" | awk -F: '/:/{if ($1 > m) m = $1} END{print m}')
  "$headless" --dir "$assets" --seed 1 --script "$script" --frames "$last" "$@" >/dev/null
}

# fingerprint PICTURE, screen_print: checksums of the picture's pixels as the area shows it, and of
# the area itself, read with a single program (the screen may be read while the machine is busy).
fingerprint() { convert "$1" -alpha off -sample "$((scale * 100))%" -depth 8 rgb:- | cksum | tr ' ' _; }
screen_print() { import -silent -window root -crop "$area" -depth 8 rgb:- 2>/dev/null | cksum | tr ' ' _; }

# expect_sequence PICTURE...: the pictures watch_sequence looks for, fingerprinted beforehand.
expect_sequence() {
  prints="" count=$#
  for picture in "$@"; do prints="$prints$(fingerprint "$picture") "; done
}

# watch_sequence SECONDS HELD: reads the screen again and again until the last expected picture
# shows, and requires the pictures in their order: none is followed by an earlier one, nor skipped
# while the screen was read often enough to see it (each one before the last stays for HELD
# seconds or more). Readings matching no picture are retaken. Sets `seen` to the numbers of the
# pictures seen.
watch_sequence() {
  deadline=$(( $(date +%s) + $1 )); held_ms=$(( $2 * 1000 ))
  seen="" at=0 at_start=0
  while [ "$(date +%s)" -lt "$deadline" ]; do
    start=$(date +%s%N)
    print=$(screen_print)
    # The screen was read between start and now.
    since_at=$(( ($(date +%s%N) - at_start) / 1000000 ))
    i=0 found=0
    for p in $prints; do
      i=$((i + 1))
      if [ "$p" = "$print" ]; then found=$i; break; fi
    done
    [ "$found" -gt 0 ] || continue
    [ "$found" -ge "$at" ] || { echo "picture $found came after picture $at"; return 1; }
    # A margin of a quarter for the screen's own delays.
    if [ "$at" -gt 0 ] && [ "$found" -gt $((at + 1)) ] && [ "$since_at" -lt $((held_ms * 3 / 4)) ]; then
      echo "picture $((at + 1)) was skipped: pictures $at and $found were read $since_at ms apart"
      return 1
    fi
    [ "$found" -ne "$at" ] && seen="$seen $found"
    at=$found at_start=$start
    [ "$found" -eq "$count" ] && return 0
  done
  echo "the last picture did not show in time (seen:$seen)"
  return 1
}
