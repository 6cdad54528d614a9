# What the scripts share. Sourcing it moves to the top of the checkout.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs=${ZEM_JOBS:-$(nproc)}

# Installs those of the named Debian packages that are missing.
need() {
  if ! command -v dpkg-query >/dev/null; then
    echo "Not a Debian system; assuming that these are installed: $*" >&2
    return
  fi
  local package missing=() asRoot=()
  for package in "$@"; do
    [[ $(dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null) == installed* ]] ||
      missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0
  echo "Installing ${missing[*]}" >&2
  ((EUID == 0)) || asRoot=(sudo)
  # Another install may hold the package lock for a while: wait for it rather than fail.
  local wait=(-o DPkg::Lock::Timeout=600)
  "${asRoot[@]}" apt-get "${wait[@]}" update -qq >&2
  "${asRoot[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get "${wait[@]}" install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# Runs a command, and shows its output only if it fails.
quietly() {
  local output
  output=$("$@" 2>&1) || {
    echo "$output" >&2
    return 1
  }
}

# Prints what runs i386 programs here, for CMAKE_CROSSCOMPILING_EMULATOR: nothing where the machine
# runs them itself, as a tiny one built with `compiler` shows, and qemu-i386 where it does not.
# Usage: i386Emulator [compiler]
i386Emulator() {
  local compiler=${1:-gcc} probe
  probe=$(mktemp -d)
  printf 'int main(void) { return 0; }\n' >"$probe/probe.c"
  if ! { "$compiler" -m32 "$probe/probe.c" -o "$probe/probe" && "$probe/probe"; } 2>/dev/null; then
    need qemu-user
    echo qemu-i386
  fi
  rm -rf "$probe"
}

# configure <preset> [cmake options]
configure() {
  need g++ cmake ninja-build
  local cache=()
  if command -v ccache >/dev/null; then cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache); fi
  quietly cmake --preset "$@" "${cache[@]}"
}

# build <folder> [targets]
build() {
  echo "Building in $1" >&2
  quietly ninja -C "$1" -j "$jobs" -k 8 "${@:2}"
}
