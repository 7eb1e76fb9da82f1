#!/bin/sh
# armv4t_check.sh PROGRAM... — no instruction newer than ARMv4T: the build attributes say v4T and
# the disassembly holds none of the ARMv5+ instructions.
set -e
status=0
for program in "$@"; do
  arch=$(arm-none-eabi-readelf -A "$program" | sed -n 's/.*Tag_CPU_arch: //p')
  [ "$arch" = "v4T" ] || { echo "$program: built for $arch, not v4T"; status=1; }
  newer=$(arm-none-eabi-objdump -d "$program" |
    grep -E '^\s+[0-9a-f]+:\s+[0-9a-f]{8}\s+(blx|clz|ldrd|strd|pld|bkpt|smul[bt][bt]|smla[bt][bt]|smlal[bt][bt]|smulw[bt]|smlaw[bt]|qadd|qsub|qdadd|qdsub|ldrex|strex|rev|uxt|sxt|mcrr|mrrc|cdp2|ldc2|stc2|mcr2|mrc2)' |
    head -5 || true)
  [ -z "$newer" ] || { echo "$program holds newer instructions:"; echo "$newer"; status=1; }
done
[ $status -eq 0 ] && echo "ARMv4T only: $*"
exit $status
