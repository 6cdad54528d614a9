#!/usr/bin/env bash
# Links every object of one build with the C compiler, the C runtime and libm alone, and the
# platform layer without the operations.
# Usage: link_from_c.sh <folder of the archives> <gn | vd | ke> <compiler and flags>
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
read -ra compiler <<<"$3"

echo 'int main(void) { return 0; }' >"$work/main.c"
link() {
  "${compiler[@]}" "$work/main.c" -o "$work/main" -Wl,--whole-archive "$@" -Wl,--no-whole-archive -lm
}
link "$1/libzem_$2.a" "$1/libzem_core_$2.a"
link "$1/libzem_core_$2.a"
