#!/bin/sh
# armv4t_check_test.sh — the instruction scan against planted instructions: each case is one
# routine of ARMv4T code with one word planted in it (NAME WORD EXPECTED, pass or fail).
set -u
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
check() {
  routine=$1 word=$2 expected=$3 flags=${4:-}
  printf '\t.text\n\t.arm\n\t.global %s\n%s:\n\tmov r0, r1\n\t.inst 0x%s\n\tbx lr\n' \
    "$routine" "$routine" "$word" >"$work/case.s"
  # shellcheck disable=SC2086
  arm-none-eabi-gcc -march=armv4t -marm -mfloat-abi=soft $flags -c "$work/case.s" -o "$work/case.o" ||
    { echo "FAIL: cannot assemble $routine"; failures=$((failures + 1)); return; }
  if "$here/armv4t_check.sh" "$work/case.o" >"$work/out" 2>&1; then got=pass; else got=fail; fi
  [ "$got" = "$expected" ] || { echo "FAIL: $routine $word: scan says $got, expected $expected"; cat "$work/out"; failures=$((failures + 1)); }
}
check plain_mov e1a00001 pass
check trap_udf e7f000f0 pass
check plain_nop e1a00000 pass
check halfword_load e1d100b0 pass
check v5_clz e16f0f11 fail
check v5_blx e12fff33 fail
check v5_bkpt e1200070 fail
check v5_ldrd e1c100d0 fail
check v5_strd e1c100f0 fail
check v5_pld f5d0f000 fail
check v5_qadd e1020051 fail
check v5_smlabb e1003281 fail
check v5_ldc2 fc900100 fail
check v6_hint_nop e320f000 fail
check v6_rev e6bf0f31 fail
check vfp_vadd ee321b03 fail
check vfp_vldmia ec900b20 fail
check vfp_fmstat eef1fa10 fail
check neon_vadd f2010802 fail
check coprocessor_mcr ee070f9a fail
check fpa_ldfe ed908100 fail
# The unwinder's routines are exempt by name, and only they.
check __gnu_Unwind_Save_VFP_D ec800b20 pass
check __gnu_Unwind_Save_VFP_Dx ec800b20 fail
# Built for a CPU with VFP: the attributes give it away even without a VFP instruction.
check vfp_attribute e1a00001 fail "-mfpu=vfpv2 -mfloat-abi=softfp -Wa,-mfpu=vfpv2"
[ $failures -eq 0 ] && echo "ok: the scan passes ARMv4T code and catches every planted instruction"
exit $((failures > 0))
