#!/bin/sh
# hostile_check.sh OUTDIR RUNNER... — runs the cross-built hostile-file check (RUNNER: the emulator
# and the program) in a fresh folder holding a link at the old temporary name hc.txt.tmp to a
# file "victim".
set -eu
out=$1 && shift
rm -rf "$out" && mkdir -p "$out"
printf keep >"$out/victim"
ln -s victim "$out/hc.txt.tmp"
cd "$out" && exec "$@"
