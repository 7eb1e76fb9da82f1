#!/bin/sh
# probe_check.sh PLUGIN PROBE EXPECTED OUTDIR: the counting plugin loads into qemu-arm and
# splits the probe's known instruction counts at its markers exactly.
set -e
plugin=$1; probe=$2; expected=$3; out=$4
mkdir -p "$out"
qemu-arm -cpu ti925t -plugin "$plugin,frames=$out/probe.tsv,summary=$out/probe.summary,profile=$out/probe.profile" "$probe"
diff "$expected" "$out/probe.tsv"
grep -q "^frames: 5 presented, 3 paced" "$out/probe.summary"
grep -q "^longest stretch between waiting points while sound plays: 6 instructions" "$out/probe.summary"
grep -q "in silence, not heard if the device runs dry: 2317 instructions" "$out/probe.summary"
# One fragment of 256 frames (5.8 ms) with music, mixed in 103 instructions: 17.7 k a second.
grep -q "^music .*: 0.02 M instructions per second of audio" "$out/probe.summary"
# The profile counts by function: the frame marker ran five times, one instruction each.
grep -q "^5	.*	armbench_frame$" "$out/probe.profile"
