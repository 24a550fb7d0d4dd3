# Shared by the scripts in this folder: packages, builds, and a private Wine session.

set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

build_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest
                libstb-dev libcli11-dev fonts-open-sans)
wine_packages=(wine wine64 xvfb xauth)
test_packages=(clang libclang-rt-dev clang-format zlib1g-dev)

# need PACKAGE...: installs those that are missing.
need() {
  local package missing=() sudo=()
  for package; do
    [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  ((EUID == 0)) || sudo=(sudo)
  echo "Installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq -y --no-install-recommends "${missing[@]}" >/dev/null
}

# build PRESET [TARGET...]
build() {
  local preset=$1
  shift
  [[ -f $root/build/$preset/build.ninja ]] || cmake -S "$root" --preset "$preset" >/dev/null
  cmake --build "$root/build/$preset" ${1:+--target "$@"}
}

wine() { /usr/lib/wine/wine64 "$@"; }

# start_wine [--keep-display]: one wineserver, and one hidden display, until the script ends.
start_wine() {
  export WINEPREFIX=$root/build/wine WINEDEBUG=${WINEDEBUG:--all}
  # Without the debugger, a program that crashes ends instead of waiting behind a dialog.
  export WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe,winedbg.exe=' LC_ALL=C.UTF-8
  mkdir -p "$WINEPREFIX"

  # A wineserver is tied to one display, so sessions take turns.
  exec {session}>"$WINEPREFIX.lock"
  flock "$session"
  trap stop_wine EXIT

  local managed=Y
  if [[ ${1:-} != --keep-display || -z ${DISPLAY:-} ]]; then
    local number
    exec {display}< <(exec Xvfb -displayfd 1 -screen 0 1600x1200x24 -dpi 96 -nolisten tcp -noreset \
      2>/dev/null {session}>&-)
    xvfb=$!
    read -r -u "$display" number
    export DISPLAY=:$number
    # No window manager runs there, and Wine would wait two seconds for one at each closing window.
    managed=N
  fi

  wineserver --persistent {session}>&-
  # Wine's own services start here, so that they do not hold on to the output of a later program.
  wine wineboot >/dev/null 2>&1 {session}>&-
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d $managed /f >/dev/null {session}>&-
}

stop_wine() {
  wineserver --kill 2>/dev/null || true
  wineserver --wait 2>/dev/null || true
  [[ -z ${xvfb:-} ]] || kill "$xvfb" 2>/dev/null || true
}
