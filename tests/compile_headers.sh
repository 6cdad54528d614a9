#!/usr/bin/env bash
# Compiles each public header on its own, as C99 and as C++.
# Usage: compile_headers.sh <compiler and flags>
set -euo pipefail
cd "$(dirname "$0")/../include"
read -ra compiler <<<"$1"

for header in zem.h zem/*.h; do
  for language in "c -std=c99" "c++ -std=c++11"; do
    # shellcheck disable=SC2086
    printf '#include "%s"\nextern int unused;\n' "$header" |
      "${compiler[@]}" -I. -Wall -Wextra -Wpedantic -Werror -fsyntax-only -x $language -
  done
done
