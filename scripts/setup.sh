#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12. As root it runs
# apt-get; otherwise it prints the one line to run and fails.
#
#   scripts/setup.sh         the build, the tests and the soak
#   scripts/setup.sh fuzz    the same, and clang with its libFuzzer runtime
#                            (libclang-rt-14-dev) for `make fuzz`
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config make
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libfontconfig-dev libpng-dev libx11-dev libxext-dev libxrender-dev libcairo2-dev
  fonts-dejavu-core xvfb xauth
  libxxhash-dev librsvg2-bin bsdutils
)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: missing packages; run:"
  echo "  sudo apt-get install -y ${missing[*]}"
  exit 1
fi
