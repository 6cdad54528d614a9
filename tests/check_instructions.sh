#!/usr/bin/env bash
# Checks from the disassembly that the i386 archives of a build would run on its oldest processor.
# An emulator cannot show that: its old models still accept newer instructions. So one of each kind
# of vector instruction goes back through the assembler, restricted to that processor.
# Usage: check_instructions.sh <folder of the archives> <gn | vd | ke>
set -euo pipefail
declare -A processors=([gn]=i686 [vd]=i686+mmx [ke]=i686+mmx+sse)

listing=$(objdump -d --no-show-raw-insn --no-addresses "$1/libzem_$2.a" "$1/libzem_core_$2.a")
vector='%[xyz]?mm[0-7]|^\s(emms|prefetch|[lms]fence|movnti|cvt|[ls][dt]mxcsr|fisttp|pause|popcnt)'
used=$(grep -E "$vector" <<<"$listing" | sed -E 's/-?0x[0-9a-f]+/0/g' | sort -u || true)

if [[ $2 != gn && -z $used ]]; then
  echo "The $2 build has no vector instructions" >&2
  exit 1
fi
as --32 -march="${processors[$2]}" -o /dev/null <<<"$used"
