#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks to build, test and play. With --fuzz, also clang
# and libFuzzer's runtime for tools/fuzz.sh.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config git
          libgtest-dev libgmock-dev libbenchmark-dev rapidjson-dev
          libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libpng-dev fonts-dejavu-core clang-format
          fonts-ipaexfont-gothic)
# The asset build renders the cards from a Debian deck and encodes its MP3 sounds.
packages+=(librsvg2-dev gnome-cards-data libmp3lame-dev)
[ "${1:-}" = "--fuzz" ] && packages+=(clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
