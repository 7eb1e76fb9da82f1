#!/bin/sh
# make_large_inputs.sh OUTDIR — writes the hostile inputs too large to keep in the repository, one
# folder per fuzz target that replays them:
#   picture/empty-data-chunks-1mb.png  a 1x1 picture behind 87,000 empty data chunks (parsing that
#                                      moved the rest of the file for each one took minutes)
#   picture/inflates-to-165mb.png      a 1x1 picture whose 1 MB of data inflates to 165 MB
#   mp3/frames-1mb-zeros-frames.mp3    a few frames, 1 MB of zeros, the same frames again (a search
#                                      for the next frame must give up long before the end)
set -eu
out=$1
here=$(dirname "$0")
mkdir -p "$out/picture" "$out/mp3"
tmp=$out/.work
rm -rf "$tmp" && mkdir -p "$tmp"

# The bytes of a number as octal escapes for printf: four, most significant first.
be32() { printf '\\%03o\\%03o\\%03o\\%03o' $(($1 >> 24 & 255)) $(($1 >> 16 & 255)) $(($1 >> 8 & 255)) $(($1 & 255)); }
# FILE doubled COUNT times over itself.
double() { i=0; while [ $i -lt "$2" ]; do cat "$1" "$1" >"$1.2" && mv "$1.2" "$1"; i=$((i + 1)); done; }

signature='\211PNG\r\n\032\n'
header='\000\000\000\015IHDR\000\000\000\001\000\000\000\001\010\000\000\000\000CRC!'  # 1x1, 8-bit grey
end='\000\000\000\000IENDCRC!'  # the decoder checks no CRCs

# One grey pixel in a stored block, 87,381 empty data chunks (12 bytes each) before it.
printf '\000\000\000\000IDATCRC!' >"$tmp/empty"
double "$tmp/empty" 17 && head -c $((87381 * 12)) "$tmp/empty" >"$tmp/empties"
{
  printf "$signature$header"
  cat "$tmp/empties"
  printf '\000\000\000\015IDAT\170\001\001\002\000\375\377\000\177\000\201\000\200CRC!'
  printf "$end"
} >"$out/picture/empty-data-chunks-1mb.png"

# A zlib stream: one zero byte stored, then a fixed-code block repeating "258 bytes at distance
# 1" (13 bits each, so 13 bytes hold 8 of them), then its end. 80,000 x 13 bytes inflate to
# 80,000 x 2064 + 1 bytes.
printf '\005\243\140\024\214\202\121\060\012\106\301\050\030' >"$tmp/pattern"
double "$tmp/pattern" 17 && head -c $((80000 * 13)) "$tmp/pattern" >"$tmp/patterns"
length=$((2 + 6 + 1 + 80000 * 13 + 2))
{
  printf "$signature$header"
  printf "$(be32 $length)IDAT"
  printf '\170\001\000\001\000\376\377\000\033'
  cat "$tmp/patterns"
  printf '\005\000CRC!'
  printf "$end"
} >"$out/picture/inflates-to-165mb.png"

frames=$here/corpus/mp3/music-start.mp3
head -c 1048576 /dev/zero >"$tmp/zeros"
cat "$frames" "$tmp/zeros" "$frames" >"$out/mp3/frames-1mb-zeros-frames.mp3"

rm -rf "$tmp"
