#!/usr/bin/env bash
# Installs the Debian packages that are missing, so a second run is quick.
#   scripts/deps.sh         what building, running and packaging need
#   scripts/deps.sh test    that, and what the tests, benchmarks, fuzzing,
#                           screenshots, the package check and the Windows
#                           build with its installer and its tests under
#                           wine need
set -euo pipefail
packages=(
  cmake g++ make pkg-config dpkg-dev nlohmann-json3-dev
  qt6-base-dev qt6-translations-l10n libgl-dev
  fonts-dejavu-core fontconfig
)
case "${1:-}" in
  test)
    packages+=(
      libgtest-dev libgmock-dev libbenchmark-dev
      clang libclang-rt-14-dev
      fonts-liberation2
      xvfb xauth x11-utils imagemagick openbox xdotool
      lintian man-db ser2net python3-jsonschema
      g++-mingw-w64-x86-64-posix googletest wine wine64 nsis
    ) ;;
  "") ;;
  *) echo "usage: scripts/deps.sh [test]" >&2; exit 64 ;;
esac
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
