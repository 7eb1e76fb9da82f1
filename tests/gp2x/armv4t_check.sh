#!/bin/sh
# armv4t_check.sh PROGRAM... — nothing the handheld's ARM920T cannot run: the build attributes say
# ARMv4T with no FPU, and every instruction in the disassembly is an ARMv4T one. Anything else is
# reported: ARMv5+ (blx, clz, ldrd, pld, qadd, smla..., bkpt, ...), VFP/NEON, iWMMXt, FPA and any
# other coprocessor instruction (the CPU has none for programs).
#
# The one exception, by routine: libgcc's unwinder (pulled in by C++ exceptions, which the runtime
# uses) keeps, in the same object as the routines it needs, these save/restore routines for VFP
# and iWMMXt registers. They run only when an unwind table pops such registers; tables of code
# built for ARMv4T with soft floating point never do, so they are never executed here.
exempt='__gnu_Unwind_(Save|Restore)_(VFP|VFP_D|VFP_D_16_to_31|WMMXC|WMMXD)'
status=0
for program in "$@"; do
  attributes=$(arm-none-eabi-readelf -A "$program")
  arch=$(echo "$attributes" | sed -n 's/.*Tag_CPU_arch: //p')
  [ "$arch" = "v4T" ] || { echo "$program: built for '$arch', not v4T"; status=1; }
  fpu=$(echo "$attributes" | grep -E 'Tag_(FP_arch|Advanced_SIMD_arch|WMMX_arch|MPextension_use|DIV_use)' | head -3)
  [ -z "$fpu" ] || { echo "$program: built for more than the CPU has: $fpu"; status=1; }
  # objdump decodes every architecture's instructions whatever the attributes say. Data words
  # (.word) are skipped; udf is undefined on every ARM, a deliberate trap. A nop must be mov r0, r0
  # (the ARMv6K hint is not one on ARMv4T).
  newer=$(arm-none-eabi-objdump -d "$program" | awk -F '\t' -v exempt="^<$exempt>:\$" '
    BEGIN {
      c = "(eq|ne|cs|hs|cc|lo|mi|pl|vs|vc|hi|ls|ge|lt|gt|le|al)?"
      size = "(b|h|sb|sh|t|bt)?"
      multi = "(ia|ib|da|db|fd|ed|fa|ea)?"
      v4t = "^((and|eor|sub|rsb|add|adc|sbc|rsc|orr|bic|mov|mvn|lsl|lsr|asr|ror|rrx|mul|mla|umull|umlal|smull|smlal)s?" c \
            "|(tst|teq|cmp|cmn)" c "|(ldr|str)" size c "|(ldr|str)" c size "|(ldm|stm)" multi c "|(ldm|stm)" c multi \
            "|(push|pop|swp|swpb|b|bl|bx|mrs|msr|svc|swi|adr)" c "|nop|udf)$"
    }
    /^[0-9a-f]+ <.*>:$/ { fn = $0; sub(/^[0-9a-f]+ /, "", fn); next }
    NF >= 3 {
      m = $3; sub(/[. ].*$/, "", m)
      if (m == "" || fn ~ exempt) next
      if (m !~ v4t || (m == "nop" && $2 !~ /^e1a00000/)) print fn, $0
    }' | head -10)
  [ -z "$newer" ] || { echo "$program holds instructions the ARMv4T CPU cannot run:"; echo "$newer"; status=1; }
done
[ $status -eq 0 ] && echo "ARMv4T only: $*"
exit $status
