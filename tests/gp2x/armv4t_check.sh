#!/bin/sh
# armv4t_check.sh PROGRAM... — no instruction newer than ARMv4T: the build attributes say v4T and
# the disassembly holds none of the ARMv5+ instructions. libgcc's unwinder keeps routines that save
# and restore iWMMXt registers; they run only for frames that used those registers, which no
# ARMv4T code does, so they are the one exception.
status=0
for program in "$@"; do
  arch=$(arm-none-eabi-readelf -A "$program" | sed -n 's/.*Tag_CPU_arch: //p')
  [ "$arch" = "v4T" ] || { echo "$program: built for $arch, not v4T"; status=1; }
  newer=$(arm-none-eabi-objdump -d "$program" | awk '
    /^[0-9a-f]+ <.*>:$/ { fn = $2 }
    /\t(blx|clz|ldrd|strd|pld|bkpt|smul[bt][bt]|smla[bt][bt]|smlal[bt][bt]|smulw[bt]|smlaw[bt]|qadd|qsub|qdadd|qdsub|ldrex|strex|rev|uxt[bh]|sxt[bh]|mcrr|mrrc|cdp2|ldc2|stc2|mcr2|mrc2)\t/ {
      if (fn !~ /^<__gnu_Unwind_(Save|Restore)_WMMX[CD]>:$/) print fn, $0 }' | head -5)
  [ -z "$newer" ] || { echo "$program holds newer instructions:"; echo "$newer"; status=1; }
done
[ $status -eq 0 ] && echo "ARMv4T only: $*"
exit $status
