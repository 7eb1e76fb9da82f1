#!/bin/sh
# heap_check.sh QUIRP_HEADLESS SCRIPT LIMIT — the playthrough's peak heap stays under LIMIT bytes.
set -e
out=$(QUIRP_HEAP_REPORT=1 qemu-arm -cpu ti925t "$1" --seed 7 --script "$2" --frames "${QUIRP_PLAYTHROUGH_FRAMES:-9000}" 2>&1 >/dev/null | sed -n 's/^peak heap \([0-9]*\) bytes$/\1/p')
[ -n "$out" ] || { echo "no heap report"; exit 1; }
echo "peak heap $out bytes (limit $3)"
[ "$out" -lt "$3" ]
