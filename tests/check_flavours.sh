#!/usr/bin/env bash
# Checks from the disassembly of the i386 archives that the SSE build's kernels listed in flavours.txt
# reach the store, prefetch and fence instructions of their flavour, and that the MMX build's kernels of
# the same names reach none of them. A kernel reaches what it and everything it calls or takes the
# address of contain, followed through the relocations of the object files.
# Usage: check_flavours.sh <folder of the archives> <table of kernels>
set -euo pipefail

# Prints, for each kernel of the table, the instruction classes that it reaches in one build's archives.
reached() {
  objdump -dr --no-show-raw-insn "$1/libzem_$2.a" "$1/libzem_core_$2.a" | awk -v table="$3" '
    function class(mnemonic) {
      if (mnemonic ~ /^prefetch/) return "prefetch"
      if (mnemonic ~ /^(movntq|maskmovq|movntps|sfence)$/) return mnemonic
      return ""
    }
    function key(name) { return object SUBSEP name }
    function refer(name) {
      sub(/[+-]0x[0-9a-f]+$/, "", name)
      if (name != "" && name != current) refs[key(current)] = refs[key(current)] " " name
    }
    /^[^ \t].*\.o:[ \t]+file format/ { object = $1; next }
    /^[0-9a-f]+ <.+>:$/ {
      current = substr($2, 2, length($2) - 3)
      defined[current] = defined[current] " " object
      next
    }
    current == "" { next }
    /^[ \t]+[0-9a-f]+:[ \t]+R_386_/ { refer($3); next }
    /^[ \t]+[0-9a-f]+:\t/ {
      split($0, field, "\t")
      split(field[2], words, " ")
      found = class(words[1])
      if (found != "") uses[key(current)] = uses[key(current)] " " found
      if (words[1] ~ /^(call|j[a-z]+)$/ && match(field[2], /<[^>]+>/))
        refer(substr(field[2], RSTART + 1, RLENGTH - 2))
    }
    # A name is looked up in the object that refers to it first, then in every object that defines it.
    function places(name, from,    list, count, i, result) {
      if (index(defined[name] " ", " " from " ")) return from
      return defined[name]
    }
    function visit(name, from,    list, count, i, k, more, n, j) {
      count = split(places(name, from), list, " ")
      for (i = 1; i <= count; ++i) {
        k = list[i] SUBSEP name
        if (k in seen) continue
        seen[k]
        n = split(uses[k], more, " ")
        for (j = 1; j <= n; ++j) have[more[j]]
        n = split(refs[k], more, " ")
        for (j = 1; j <= n; ++j) visit(more[j], list[i])
      }
    }
    END {
      while ((getline line < table) > 0) {
        if (line ~ /^[ \t]*(#|$)/) continue
        split(line, words, " ")
        delete seen
        delete have
        result = ""
        if (defined[words[1]] == "") result = " missing"
        else visit(words[1], "")
        for (c in have) result = result " " c
        print words[1] result
      }
    }'
}

status=0
while read -r kernel classes; do
  read -r -a wanted <<<"$(awk -v k="$kernel" '$1 == k { $1 = ""; print }' "$2")"
  for class in "${wanted[@]}"; do
    [[ " $classes " == *" $class "* ]] || {
      echo "SSE build: $kernel does not reach $class" >&2
      status=1
    }
  done
  [[ " $classes " != *" missing "* ]] || {
    echo "SSE build: $kernel is not in the archives" >&2
    status=1
  }
done < <(reached "$1" ke "$2")

while read -r kernel classes; do
  classes=${classes/missing/}
  [[ -z ${classes// /} ]] || {
    echo "MMX build: $kernel reaches $classes" >&2
    status=1
  }
done < <(reached "$1" vd "$2")
exit "$status"
