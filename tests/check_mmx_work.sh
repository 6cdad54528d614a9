#!/usr/bin/env bash
# Checks from the disassembly that a build's archives touch the MMX registers only within the work
# that runMmx runs, and clear the MMX state only after it. A compiler may move vector code across an
# emms inside one function, but not out of a function that it does not inline. So every function
# that names an MMX register must be runWork itself, or be reached only from runWork: each chain of
# the functions that call it, or take its address, ends in runWork, never in a function that nothing
# in the archives refers to. Only runWorkThenClear may hold an emms.
# Usage: check_mmx_work.sh <folder of the archives> <build>
set -euo pipefail

objdump -dr --no-show-raw-insn "$1/libzem_$2.a" "$1/libzem_core_$2.a" | awk -v build="$2" '
  function key(name) { return object SUBSEP name }
  # A relocation may name the section that holds a function rather than the function.
  function refer(name) {
    sub(/[+-]0x[0-9a-f]+$/, "", name)
    sub(/^\.text\.((unlikely|hot)\.)?/, "", name)
    if (name != "" && name != current) refs[key(current)] = refs[key(current)] " " name
  }
  /^[^ \t].*\.o:[ \t]+file format/ { object = $1; next }
  # A local label, or the cold part that a compiler splits off, belongs to the function before it.
  /^[0-9a-f]+ <\.L[^>]*>:$/ { next }
  /^[0-9a-f]+ <.+>:$/ {
    current = substr($2, 2, length($2) - 3)
    sub(/\.cold(\.[0-9]+)?$/, "", current)
    defined[current] = defined[current] " " object
    next
  }
  current == "" { next }
  /^[ \t]+[0-9a-f]+:[ \t]+R_(386|X86_64)_/ { refer($3); next }
  /^[ \t]+[0-9a-f]+:\t/ {
    split($0, field, "\t")
    split(field[2], words, " ")
    if (field[2] ~ /%mm[0-7]/) mmx[key(current)]
    if (words[1] == "emms") emms[key(current)]
    if (words[1] ~ /^(call|j[a-z]+)$/ && match(field[2], /<[^>]+>/))
      refer(substr(field[2], RSTART + 1, RLENGTH - 2))
  }
  # A name is looked up in the object that refers to it first, then in every object that defines it.
  function places(name, from) {
    if (index(defined[name] " ", " " from " ")) return from
    return defined[name]
  }
  function nameOf(k) { split(k, part, SUBSEP); return part[2] }
  function isWork(k) { return nameOf(k) ~ /5apart7runWork/ }
  # Whether a chain of referrers leads from k to a function that nothing refers to, past no work.
  function escapes(k,    list, n, i) {
    if (isWork(k)) return 0
    if (k in seen) return 0
    seen[k]
    if (!(k in referrers)) { root = nameOf(k); return 1 }
    n = split(referrers[k], list, " ")
    for (i = 1; i <= n; ++i) if (escapes(list[i])) return 1
    return 0
  }
  END {
    for (k in refs) {
      split(k, part, SUBSEP)
      n = split(refs[k], names, " ")
      for (i = 1; i <= n; ++i) {
        m = split(places(names[i], part[1]), objects, " ")
        for (j = 1; j <= m; ++j) referrers[objects[j] SUBSEP names[i]] = referrers[objects[j] SUBSEP names[i]] " " k
      }
    }
    status = 0
    for (k in mmx) {
      delete seen
      if (escapes(k)) {
        printf "%s build: %s uses MMX registers outside runMmx work, reached from %s\n", build, nameOf(k), root
        status = 1
      }
    }
    for (k in emms) {
      if (nameOf(k) !~ /5apart16runWorkThenClear/) {
        printf "%s build: %s clears the MMX state itself\n", build, nameOf(k)
        status = 1
      }
    }
    exit status
  }' | c++filt >&2
exit "${PIPESTATUS[1]}"
