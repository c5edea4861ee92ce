#!/usr/bin/env bash
# Installs every Debian package the project and its tests need (when missing), then configures
# and builds. The tests also run python3 (generators, layer check), clang-format (format check)
# and oggenc of vorbis-tools (the audio fixture generator); clang and its runtime libraries build
# the libFuzzer target over the configuration readers (fuzz/).
# Usage: scripts/setup.sh [release|debug-asan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"

packages=(
  build-essential cmake pkg-config git
  libbox2d-dev libbullet-dev libpugixml-dev libcurl4-openssl-dev libsqlite3-dev nlohmann-json3-dev
  libsdl2-dev libepoxy-dev libopenal-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libssl-dev openssl
  xvfb xauth libgl1-mesa-dri mesa-utils-bin fonts-dejavu-core
  python3 clang-format vorbis-tools
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -q
  "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

jobs="$(nproc)"
if [ "$jobs" -gt 12 ]; then jobs=12; fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"
