#!/usr/bin/env bash
# Checks that a build's archives hold no out-of-line copy of the weighted sums of the vector passes.
# Called once for each block of a row, such a copy cost the MMX build's 3 x 3 tent passes several
# times their own work, and no result shows it.
# Usage: check_inlined_sums.sh <folder of the archives> <build>
set -euo pipefail

copies=$(nm -C --defined-only "$1/libzem_$2.a" "$1/libzem_core_$2.a" 2>/dev/null |
  grep -E ' [TtWw] .*zem::simd::(weighted|plusWeighted|times)<' || true)
if [[ -n $copies ]]; then
  echo "The $2 build calls weighted sums that should be inlined:" >&2
  sed -E 's/^[0-9a-f]+ [TtWw] //; s/\(.*//' <<<"$copies" | sort -u >&2
  exit 1
fi
