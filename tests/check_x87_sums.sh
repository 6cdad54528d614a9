#!/usr/bin/env bash
# Checks from the disassembly of a build's i386 archives that the functions named in the table do
# their float arithmetic on the x87 alone. Where a float operation gives what a long double one
# would in the default floating-point state, a compiler may put it in its place, and with SSE at
# hand do it in SSE registers: the sum then rounds by SSE's own mode, which a caller may set apart
# from the x87's, and flushes tiny values if the caller asked that of SSE, as the generic build does
# not. No result in the default state shows it. The SSE build's own kernels, of other names, do
# their float arithmetic in SSE as they are written to.
# Usage: check_x87_sums.sh <folder of the archives> <build> <table of names>
set -euo pipefail

objdump -d --no-show-raw-insn "$1/libzem_$2.a" "$1/libzem_core_$2.a" | awk -v table="$3" -v build="$2" '
  BEGIN {
    while ((getline line < table) > 0) {
      if (line ~ /^[ \t]*(#|$)/) continue
      n = split(line, field, " ")
      mine = n == 1
      for (i = 2; i <= n; ++i) mine = mine || field[i] == build
      if (mine) names[field[1]]
    }
    sse = "^(add|sub|mul|div|sqrt|min|max|rcp|rsqrt)(ss|ps)$|^cvt|^u?comiss$|^cmp[a-z]*(ss|ps)$"
  }
  /^[0-9a-f]+ <.+>:$/ {
    current = substr($2, 2, length($2) - 3)
    checked = 0
    for (name in names) if (current ~ name) { checked = 1; found[name] }
    next
  }
  checked && /^[ \t]+[0-9a-f]+:\t/ {
    split($0, field, "\t")
    split(field[2], words, " ")
    if (words[1] ~ sse && index(wrong[current] " ", " " words[1] " ") == 0)
      wrong[current] = wrong[current] " " words[1]
  }
  END {
    status = 0
    for (name in names) {
      if (name in found) continue
      print "The " build " build has no function named with " name > "/dev/stderr"
      status = 1
    }
    for (kernel in wrong) {
      print "The " build " build sums on SSE in " kernel ":" wrong[kernel] > "/dev/stderr"
      status = 1
    }
    exit status
  }'
