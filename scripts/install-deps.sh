#!/usr/bin/env bash
# Installs the Debian packages Cascade builds and tests with, only when some are missing.
# Works as root or through sudo. A fresh machine has empty package lists, so `apt-get update`
# runs first, but only when something has to be installed.
set -euo pipefail

packages=(
    build-essential cmake pkg-config clang clang-format
    libgtest-dev libgmock-dev libbenchmark-dev
    libsdl2-dev libbox2d-dev libopenal-dev libsqlite3-dev
    libstb-dev nlohmann-json3-dev fonts-dejavu-core
    libgl1-mesa-dri libegl-mesa0 libgles-dev
    xvfb xauth
    python3-matplotlib python3-fonttools
    emscripten dpkg-dev chromium brotli
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
