#!/bin/sh
# compare.sh HOST_HEADLESS "TARGET_HEADLESS_COMMAND" SCRIPT|- OUTDIR [PLAYBOT [ASSETS]]
# Plays the same script with the same seed on the host build and on a cross-built target, and
# requires the same frame hashes and the same trace. With "-" for SCRIPT the host's quirp-playbot
# (PLAYBOT, else the one beside HOST_HEADLESS) first plays a game through every mode and writes it.
# ASSETS: the files as generated, for the host side (its bin/ may hold a played "hc.txt"); the
# target plays in its own folder, which holds copies of them.
set -e
host=$1; target=$2; script=$3; out=$4
playbot=${5:-$(dirname "$host")/quirp-playbot}
dir=${6:+--dir $6}
frames=${QUIRP_PLAYTHROUGH_FRAMES:-9000}
seed=7
mkdir -p "$out"
if [ "$script" = "-" ]; then
  script=$out/playthrough.script
  # shellcheck disable=SC2086
  "$playbot" $dir --seed "$seed" --frames "$frames" --out "$script"
fi
# shellcheck disable=SC2086
"$host" $dir --seed "$seed" --script "$script" --frames "$frames" --hashes "$out/host.hashes" --trace "$out/host.trace"
# shellcheck disable=SC2086
$target --seed "$seed" --script "$script" --frames "$frames" --hashes "$out/target.hashes" --trace "$out/target.trace"
tr -d '\r' < "$out/target.hashes" > "$out/target.hashes.lf"
tr -d '\r' < "$out/target.trace" > "$out/target.trace.lf"
[ -s "$out/host.hashes" ] || { echo "no frames from the host build"; exit 1; }
diff -q "$out/host.trace" "$out/target.trace.lf" || { diff "$out/host.trace" "$out/target.trace.lf" | head -20; exit 1; }
diff -q "$out/host.hashes" "$out/target.hashes.lf" || { diff "$out/host.hashes" "$out/target.hashes.lf" | head -20; exit 1; }
echo "same $(wc -l < "$out/host.hashes") frames on both builds"
