#!/bin/sh
# probe_check.sh PLUGIN PROBE EXPECTED OUTDIR: the counting plugin loads into qemu-arm and
# splits the probe's known instruction counts at its markers exactly.
set -e
plugin=$1; probe=$2; expected=$3; out=$4
mkdir -p "$out"
qemu-arm -cpu ti925t -plugin "$plugin,frames=$out/probe.tsv,summary=$out/probe.summary" "$probe"
diff "$expected" "$out/probe.tsv"
grep -q "^frames: 4 presented, 2 paced" "$out/probe.summary"
# One fragment of 256 frames (5.8 ms) with music, mixed in 103 instructions: 17.7 k a second.
grep -q "^music .*: 0.02 M instructions per second of audio" "$out/probe.summary"
