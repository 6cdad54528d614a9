#!/usr/bin/env bash
# Checks from the disassembly that a build's archives touch the MMX registers only within the work
# that runMmx runs, and clear the MMX state after all of it. A compiler may move vector code across
# an emms inside one function, but not out of a function that it does not inline. So every function
# that names an MMX register must be runWork itself, or be reached only from runWork: each chain of
# the functions that call it, or take its address, ends in runWork, never in a table of functions
# or in a global function that nothing in the archives refers to. (A copy of an inline function, or
# a static one, that nothing refers to never runs: compilers leave such copies at -O0.) Every
# runWork is reached only from runWorkThenClear, which clears the state after it, and only it may
# hold an emms, or call a function that does and that nothing else calls.
#
# The copies of an inline function in several objects are one function, as the linker keeps one:
# a reference to any of them is one to all. A static function is its object's own. A reference to a
# section, at an offset, is one to the function there; on i386 the offset is in the instruction.
# Usage: check_mmx_work.sh <folder of the archives> <build>
set -euo pipefail

archives=("$1/libzem_$2.a" "$1/libzem_core_$2.a")
{
  objdump -r "${archives[@]}"
  echo "Disassemblies:"
  objdump -t -dr --insn-width=16 "${archives[@]}"
} | awk -v build="$2" '
  function hex(text,    i, value) {
    value = 0
    for (i = 1; i <= length(text); ++i) value = value * 16 + index("0123456789abcdef", substr(text, i, 1)) - 1
    return value
  }
  # The little-endian 32-bit number at byte `at` of the instruction bytes.
  function addendIn(bytes, at,    list, value, k) {
    split(bytes, list, " ")
    value = 0
    for (k = 3; k >= 0; --k) value = value * 256 + hex(list[at + 1 + k])
    return value >= 2147483648 ? value - 4294967296 : value
  }
  function plain(name) { sub(/\.cold(\.[0-9]+)?$/, "", name); return name }
  function refer(text) { if (text != "") pending[++pendings] = current SUBSEP text }
  # The target that a call or jump shows is the one it has only if no relocation follows it.
  function flush() { if (shown != "") refer("name" SUBSEP shown); shown = "" }

  # Two members of an archive may have the same name.
  /^[^ \t].*\.o:[ \t]+file format/ { object = ++objects $1; symbols = 0; data = 0; next }
  /^Disassemblies:$/ { objects = 0; disassembly = 1; next }
  # First the relocations of each section. Those of data that hold the address of a function, as a
  # table of them does, let any code call it.
  !disassembly {
    if (/^RELOCATION RECORDS FOR \[/) { data = $4 ~ /^\[\.(data|rodata)/; next }
    if (data && $2 ~ /^R_(386|X86_64)_/) {
      # On i386 the offset in a section is in the data, which this does not read.
      target = $3
      offset = ""
      if (match(target, /[+-]0x[0-9a-f]+$/)) {
        offset = hex(substr(target, RSTART + 3))
        if (substr(target, RSTART, 1) == "-") offset = -offset
        target = substr(target, 1, RSTART - 1)
      }
      if (target !~ /^\./) tabled[++tables] = object SUBSEP "name" SUBSEP target
      else if (target ~ /^\.text/ && offset != "") tabled[++tables] = object SUBSEP "start" SUBSEP target SUBSEP offset
    }
    next
  }
  /^SYMBOL TABLE:$/ { symbols = 1; next }
  /^Disassembly of section / { symbols = 0; section = $4; sub(/:$/, "", section); next }
  symbols {
    if (!match($0, /^[0-9a-f]+ /) || substr($0, RLENGTH + 7, 1) != "F") next
    name = $NF
    if (name ~ /\.cold(\.[0-9]+)?$/) next
    if (substr($0, RLENGTH + 1, 1) == "l") local[object, name]
    else global[name]
    if (substr($0, RLENGTH + 2, 1) == "w") weak[name]
    next
  }
  # A local label, or the cold part that a compiler splits off, belongs to the function before it.
  /^[0-9a-f]+ <\.L[^>]*>:$/ { next }
  /^[0-9a-f]+ <.+>:$/ {
    name = plain(substr($2, 2, length($2) - 3))
    if (padding && shown == name) shown = ""
    flush()
    padding = ended = 0
    current = object SUBSEP name
    starts[object, section] = starts[object, section] " " hex($1) ":" name
    next
  }
  current == "" { next }
  /^[ \t]+[0-9a-f]+:[ \t]+R_(386|X86_64)_/ {
    shown = ""
    padding = 0
    target = $3
    if (target !~ /^\./) { sub(/[+-]0x[0-9a-f]+$/, "", target); refer("name" SUBSEP target); next }
    # A section: the addend is written after it on x86-64, and held by the instruction on i386.
    offset = 0
    if (match(target, /[+-]0x[0-9a-f]+$/)) {
      offset = hex(substr(target, RSTART + 3))
      if (substr(target, RSTART, 1) == "-") offset = -offset
      target = substr(target, 1, RSTART - 1)
    } else if ($2 ~ /^R_386_/) {
      offset = addendIn(bytes, hex(substr($1, 1, length($1) - 1)) - address)
    }
    # A relative one counts from the end of its 4 bytes, those of a call or a jump.
    if ($2 ~ /(PC32|PLT32)$/) offset += 4
    if (target ~ /^\.text/) refer("at" SUBSEP target SUBSEP offset)
    next
  }
  # The assembler may fill the space before a function that starts on a line with a jump to it
  # and then nops. Such a jump, after the last return or jump of the function before, never runs.
  /^[ \t]+[0-9a-f]+:\t/ {
    split($0, field, "\t")
    filler = field[3] ~ /^((cs|ds|data16) +)*(nop|xchg +%ax,%ax|lea +0x0\()/
    if (padding && filler) next
    padding = 0
    flush()
    address = hex(substr($1, 1, length($1) - 1))
    bytes = field[2]
    split(field[3], words, " ")
    if (field[3] ~ /%mm[0-7]/) mmx[current]
    if (words[1] == "emms") emms[current]
    if (words[1] ~ /^(call|j[a-z]+)$/ && match(field[3], /<[^>]+>/)) {
      shown = substr(field[3], RSTART + 1, RLENGTH - 2)
      sub(/[+-]0x[0-9a-f]+$/, "", shown)
      shown = plain(shown)
    }
    padding = ended && words[1] == "jmp" && shown != "" && field[3] !~ /[+-]0x[0-9a-f]+>/
    if (!filler) ended = field[3] ~ /^((repz|rep|bnd|notrack) +)?(ret|jmp|ud2)/
  }

  # The one function that a name stands for in an object, or nothing outside the archives.
  function entity(place, name) {
    if ((place, name) in local) return place SUBSEP name
    return name in global ? "" SUBSEP name : ""
  }
  # The function whose code holds that offset of a section of an object.
  function functionAt(place, where, offset, exact,    list, n, i, best, start, part) {
    n = split(starts[place, where], list, " ")
    best = ""
    start = -1
    for (i = 1; i <= n; ++i) {
      split(list[i], part, ":")
      if (part[1] + 0 <= offset && part[1] + 0 > start) { start = part[1] + 0; best = part[2] }
    }
    return best == "" || (exact && start != offset) ? "" : entity(place, best)
  }
  function one(k) {
    split(k, part, SUBSEP)
    return entity(part[1], part[2])
  }
  function nameOf(k) { split(k, part, SUBSEP); return part[2] }
  function isWork(k) { return nameOf(k) ~ /5apart7runWork/ }
  function isClearing(k) { return nameOf(k) ~ /5apart16runWorkThenClear/ }
  # Whether a chain of referrers leads from k to a function that nothing refers to, past no function
  # of the kind that `stop` names.
  function escapes(k, stop,    list, n, i) {
    if (stop == "work" ? isWork(k) : isClearing(k)) return 0
    if (k in seen) return 0
    seen[k]
    if (k in inTable) { root = "a table of functions"; return 1 }
    # Outside the archives only a global function can be called, not a copy of an inline one.
    if (!(k in referrers)) { root = nameOf(k); return split(k, part, SUBSEP) && part[1] == "" && !(part[2] in weak) }
    n = split(referrers[k], list, " ")
    for (i = 1; i <= n; ++i) if (escapes(list[i], stop)) return 1
    return 0
  }
  function complain(text) { printf "%s build: %s\n", build, text; status = 1 }
  END {
    flush()
    for (i = 1; i <= pendings; ++i) {
      split(pending[i], part, SUBSEP)
      from = entity(part[1], part[2])
      to = part[3] == "name" ? entity(part[1], part[4]) : functionAt(part[1], part[4], part[5], 0)
      if (from == "" || to == "" || to == from) continue
      if (!((from, to) in linked)) { linked[from, to]; referrers[to] = referrers[to] " " from; refs[from] = refs[from] " " to }
    }
    # A jump table points into a function, a table of functions at their starts.
    for (i = 1; i <= tables; ++i) {
      split(tabled[i], part, SUBSEP)
      to = part[2] == "name" ? entity(part[1], part[3]) : functionAt(part[1], part[3], part[4], 1)
      if (to != "") inTable[to]
    }
    for (k in mmx) copy[one(k)]
    for (k in copy) {
      delete seen
      if (escapes(k, "work")) complain(nameOf(k) " uses MMX registers outside runMmx work, reached from " root)
    }
    for (k in emms) clears[one(k)]
    for (k in clears) {
      delete seen
      if (!isClearing(k) && escapes(k, "clearing")) complain(nameOf(k) " clears the MMX state itself, reached from " root)
    }
    for (k in referrers) {
      if (!isWork(k)) continue
      n = split(referrers[k], list, " ")
      for (i = 1; i <= n; ++i) {
        if (!isClearing(list[i])) complain(nameOf(list[i]) " runs MMX work without clearing the state after it")
      }
    }
    for (k in refs) {
      if (!isClearing(k) || k in clears) continue
      n = split(refs[k], list, " ")
      cleared = 0
      for (i = 1; i <= n; ++i) if (list[i] in clears) cleared = 1
      if (!cleared) complain(nameOf(k) " does not clear the MMX state")
    }
    exit status
  }' | c++filt >&2
exit "${PIPESTATUS[1]}"
